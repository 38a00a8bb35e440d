// The answer history in SQLite: answers written and read back as given (SQL in an answer stays
// text), the schema and its migration from the first version, a damaged or locked file moved
// aside with one line and a new one working, the settings carried over once, the CSV export,
// and two processes writing at once, and a process killed mid-round, losing no answer.
#include "study/history_store.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <set>

#include "study/history_writer.h"

namespace {

StudyAnswer Answer(std::int64_t at, StudyMode mode, const char* kana, const char* given, bool right,
                   int ms) {
    return {at, mode, kana, given, right, ms};
}

// Each test gets a temporary folder of its own, deleted along with the fixture. The stores,
// writers and child processes are locals of the test bodies, so they are gone before the folder
// is.
class HistoryStoreTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // The files in the folder whose names start with prefix.
    QStringList FilesStartingWith(const QString& prefix) const {
        // The prefix becomes a wildcard pattern, so "locked.sqlite.damaged-" finds a moved file
        // whatever follows the dash.
        return QDir(dir_.path()).entryList({prefix + QStringLiteral("*")}, QDir::Files);
    }
    QTemporaryDir dir_;
};

TEST_F(HistoryStoreTest, AnswersComeBackAsGiven) {
    HistoryStore store;
    // Open reports trouble as a line of text, so an empty string means that it had nothing to
    // tell.
    ASSERT_EQ(store.Open(PathOf("progress.sqlite")), QString());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.SchemaVersion(), HISTORY_SCHEMA_VERSION);
    // The values sit at the edges: times of -1, 0 and the largest 32-bit int, an empty answer, and
    // an answer that would end the statement if it were pasted into the SQL instead of bound.
    const std::vector<StudyAnswer> given = {
        Answer(1766000000123, StudyMode::Reading, "し", "si", true, 1200),
        Answer(1766000001000, StudyMode::Listening, "か", "き", false, -1),
        Answer(1766000002000, StudyMode::Writing, "キャ", "x'); DROP TABLE answers; --", false, 0),
        Answer(1766000003000, StudyMode::Reading, "ん", "", true, 2147483647),
    };
    for (const StudyAnswer& a : given) ASSERT_TRUE(store.Record(a));
    const std::vector<StudyAnswer> read = store.Answers();
    ASSERT_EQ(read.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(read[i].at, given[i].at) << i;
        EXPECT_EQ(read[i].mode, given[i].mode) << i;
        EXPECT_EQ(read[i].kana, given[i].kana) << i;
        EXPECT_EQ(read[i].given, given[i].given) << i;
        EXPECT_EQ(read[i].right, given[i].right) << i;
        EXPECT_EQ(read[i].msTaken, given[i].msTaken) << i;
    }
    // A second connection (another window) sees them.
    HistoryStore other;
    ASSERT_EQ(other.Open(PathOf("progress.sqlite"), false), QString());
    EXPECT_EQ(other.Answers().size(), given.size());
}

TEST_F(HistoryStoreTest, AFileOfTheFirstVersionIsMigratedKeepingItsAnswers) {
    {
        // The connection and its query live in this block because Qt wants every handle to a
        // connection gone before removeDatabase is called on its name.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(PathOf("old.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TABLE answers (id INTEGER PRIMARY KEY, at INTEGER NOT NULL, mode TEXT NOT "
            "NULL, kana TEXT NOT NULL, given TEXT NOT NULL, right INTEGER NOT NULL, ms_taken "
            "INTEGER)")));
        ASSERT_TRUE(q.exec(
            QStringLiteral("INSERT INTO answers (at, mode, kana, given, right, ms_taken) VALUES "
                           "(5, 'reading', 'あ', 'a', 1, 900)")));
        // A new SQLite file holds 0 in user_version, so the handmade one has to be stamped 1 to
        // pass for a file of the first version.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 1")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    HistoryStore store;
    ASSERT_EQ(store.Open(PathOf("old.sqlite")), QString());
    EXPECT_EQ(store.SchemaVersion(), 2);
    ASSERT_EQ(store.Answers().size(), 1u);
    EXPECT_EQ(store.Answers()[0].kana, "あ");
    EXPECT_TRUE(store.CarryOver({{{"い", 3}}, 12, 0}));  // the second version's tables
    // An old file must be upgraded in place and not be taken for a damaged one.
    EXPECT_TRUE(FilesStartingWith(QStringLiteral("old.sqlite.damaged")).isEmpty());
}

TEST_F(HistoryStoreTest, ADamagedFileIsMovedAsideWithOneLineAndANewOneWorks) {
    // The first case has no SQLite header at all. The second has the right 16-byte header followed
    // by 100 bytes of 0xff, so a check of the header alone would let it through. The length 16 is
    // given because the header's last byte is a zero, at which the constructor would otherwise
    // stop.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not a database", QByteArray("these are not the bytes of a database\n").repeated(200)},
        {"truncated header", QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\xff')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(c.name);
        {
            // The block closes the file, and so writes its bytes out, before the store opens it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        HistoryStore store;
        // Here the returned line is not a failure to open: it tells where the old file went, and
        // the store must be usable on a new file at the same path.
        const QString line = store.Open(path);
        EXPECT_TRUE(line.contains(QStringLiteral("moved to"))) << line.toStdString();
        EXPECT_FALSE(line.contains(u'\n'));
        ASSERT_TRUE(store.IsOpen());
        const QStringList aside = FilesStartingWith(QString::fromUtf8(c.name) + ".damaged-");
        ASSERT_EQ(aside.size(), 1);
        QFile kept(dir_.filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(store.Record(Answer(1, StudyMode::Reading, "あ", "a", true, 1)));
        EXPECT_EQ(store.Answers().size(), 1u);
        // Opened while the first store still has the file, and with no line returned, so the
        // damage isn't reported a second time.
        HistoryStore again;
        EXPECT_EQ(again.Open(path), QString()) << "the new file opens cleanly";
    }
}

TEST_F(HistoryStoreTest, AFileStillLockedAfterTheTimeoutIsMovedAside) {
    const QString path = PathOf("locked.sqlite");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (x)")));
        // An exclusive transaction keeps other connections from writing, and in SQLite's default
        // journal mode from reading too. The insert leaves it with work not yet committed.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
    }
    HistoryStore store;
    // The lock is released only by the ROLLBACK further down, so Open can't succeed on this file
    // however long it waits.
    const QString line = store.Open(path, true, 100);
    EXPECT_TRUE(line.contains(QStringLiteral("moved to"))) << line.toStdString();
    // The answer goes into the new file while the other connection still holds its lock on the old
    // one.
    EXPECT_TRUE(store.Record(Answer(1, StudyMode::Reading, "あ", "a", true, 1)));
    EXPECT_EQ(FilesStartingWith(QStringLiteral("locked.sqlite.damaged-")).size(), 1);
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    db.close();
    // Assigning an empty handle drops the last reference to the connection. Without it
    // removeDatabase would warn that the connection is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("lock"));
}

TEST_F(HistoryStoreTest, TheSettingsAreCarriedOverOnce) {
    HistoryStore store;
    ASSERT_EQ(store.Open(PathOf("progress.sqlite")), QString());
    EXPECT_FALSE(store.WasCarriedOver());
    ASSERT_TRUE(store.Record(Answer(1, StudyMode::Listening, "か", "き", false, 500)));
    ASSERT_TRUE(store.Record(Answer(2, StudyMode::Listening, "し", "し", true, 500)));
    // Three kana with 2, 4 and 0 misses, then the two best scores. The entry with 0 misses is not
    // kept, as the list read back below shows.
    EXPECT_TRUE(store.CarryOver({{{"か", 2}, {"ぬ", 4}, {"あ", 0}}, 17, 9}));
    EXPECT_TRUE(store.WasCarriedOver());
    // The refused call must change nothing either: the best score read next is still 17, not 20,
    // and か keeps its 2 misses.
    EXPECT_FALSE(store.CarryOver({{{"か", 9}}, 20, 20})) << "carried over a second time";
    const CarriedProgress carried = store.Carried();
    EXPECT_EQ(carried.best, 17);
    EXPECT_EQ(carried.naturalBest, 9);
    EXPECT_EQ(carried.misses, (std::vector<std::pair<std::string, int>>{{"か", 2}, {"ぬ", 4}}));
    // Tallies join the recorded answers with the carried misses, those with the most wrong first.
    // ぬ is listed for its 4 carried misses alone, and し for its one right answer with 0 wrong.
    // Carried misses raise the wrong count but not the number of answers, so か has 3 wrong and
    // only 1 answer.
    const std::vector<KanaTally> tallies = store.Tallies();
    ASSERT_EQ(tallies.size(), 3u);
    EXPECT_EQ(tallies[0].kana, "ぬ");
    EXPECT_EQ(tallies[0].wrong, 4);
    EXPECT_EQ(tallies[1].kana, "か");
    EXPECT_EQ(tallies[1].wrong, 3);  // one answer wrong, two carried
    EXPECT_EQ(tallies[1].answers, 1);
    EXPECT_EQ(tallies[2].wrong, 0);
}

TEST_F(HistoryStoreTest, CsvQuotesFieldsAndDefusesFormulas) {
    HistoryStore store;
    ASSERT_EQ(store.Open(PathOf("progress.sqlite")), QString());
    ASSERT_TRUE(store.Record(Answer(1766000000000, StudyMode::Reading, "し", "si", true, 1200)));
    ASSERT_TRUE(
        store.Record(Answer(1766000000500, StudyMode::Reading, "つ", "a,\"b\"", false, -1)));
    ASSERT_TRUE(store.Record(Answer(1766000001000, StudyMode::Writing, "ふ", "=1+2", false, 7)));
    const std::string csv = store.ExportCsv();
    std::vector<std::string> lines;
    // Every line must end with CR LF, the last one included: a tail without it fails the assertion
    // inside the loop.
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "time,mode,kana,answer,right,ms_taken");
    // The time is compared as an instant and not as text, so the result doesn't depend on the zone
    // of the machine.
    const QDateTime first = QDateTime::fromString(
        QString::fromStdString(lines[1].substr(0, lines[1].find(','))), Qt::ISODateWithMs);
    EXPECT_EQ(first.toMSecsSinceEpoch(), 1766000000000);
    EXPECT_TRUE(lines[1].ends_with(",reading,し,si,1,1200"));
    // The field is quoted because it holds a comma and quotes, and each inner quote is doubled. A
    // time of -1 is exported as an empty last field.
    EXPECT_TRUE(lines[2].ends_with(",reading,つ,\"a,\"\"b\"\"\",0,"));
    // A leading apostrophe makes a spreadsheet take =1+2 as text instead of working it out.
    EXPECT_TRUE(lines[3].ends_with(",writing,ふ,'=1+2,0,7"));
}

TEST_F(HistoryStoreTest, TheWriterWritesOffTheCallersThreadAndFlushes) {
    HistoryWriter writer(PathOf("progress.sqlite"));
    for (int i = 0; i < 50; ++i) writer.Record(Answer(i, StudyMode::Reading, "か", "ka", true, i));
    // Record only hands an answer over, so Flush has to come before the count and the second
    // connection's read, which would otherwise race with the writing.
    ASSERT_TRUE(writer.Flush(10000));
    EXPECT_EQ(writer.Written(), 50);
    EXPECT_EQ(writer.Problem(), QString());
    HistoryStore store;
    ASSERT_EQ(store.Open(PathOf("progress.sqlite"), false), QString());
    EXPECT_EQ(store.Answers().size(), 50u);
}

// A child process (history_child) on the test's file; waits up to msWait for it to print line.
class Child {
public:
    Child(const QString& path, QStringList args) {
        // The build has to define the macro as a string literal with the child program's path. The
        // history file always goes first, since the child reads its mode and count from the
        // arguments after it.
        process_.start(QStringLiteral(SORONE_HISTORY_CHILD), QStringList{path} + args);
    }
    // A failed assertion leaves the test early, and a child in its round mode sleeps forever, so
    // it must be killed here. The wait lets it end before its QProcess is destroyed.
    ~Child() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // Each wait looks at everything the child printed so far, from its start.
    bool WaitForLine(const QByteArray& line, int msWait) {
        // Output is gathered and never thrown away, because one read may bring several lines and
        // "written 7" may come before or after "given 7". The limit msWait applies to each wait
        // for more output and starts again whenever some arrives.
        while (!out_.contains(line)) {
            if (!process_.waitForReadyRead(msWait)) return false;
            out_ += process_.readAllStandardOutput();
        }
        return true;
    }
    QProcess& Process() { return process_; }

private:
    QProcess process_;
    QByteArray out_;
};

TEST_F(HistoryStoreTest, AProgramKilledMidRoundLosesNoAnswerGiven) {
    const QString path = PathOf("progress.sqlite");
    Child child(path, {QStringLiteral("round"), QStringLiteral("7")});
    ASSERT_TRUE(child.Process().waitForStarted(10000));
    ASSERT_TRUE(child.WaitForLine("given 7\n", 20000));
    // The answers are written off the round's thread: the kill comes, mid-round, once the child
    // says all seven are committed (how soon that is, bench/history_bench measures; a wait of
    // a fixed time here would fail whenever the disk is slow).
    ASSERT_TRUE(child.WaitForLine("written 7\n", 20000));
    // SIGKILL can't be caught, so the child gets no chance to flush or to close its file. What the
    // store reads afterwards is only what was already committed.
    ASSERT_EQ(::kill(static_cast<pid_t>(child.Process().processId()), SIGKILL), 0);
    ASSERT_TRUE(child.Process().waitForFinished(10000));
    EXPECT_EQ(child.Process().exitStatus(), QProcess::CrashExit);
    HistoryStore store;
    // An empty line here also shows that the file left by the killed process is not taken for
    // damaged.
    ASSERT_EQ(store.Open(path), QString());
    std::set<std::string> given;
    for (const StudyAnswer& a : store.Answers()) given.insert(a.given);
    EXPECT_EQ(given, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(HistoryStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    const QString path = PathOf("progress.sqlite");
    {
        HistoryStore create;  // the file made first, as the first window would
        ASSERT_EQ(create.Open(path), QString());
    }
    // The tags make the answers a1 to a150 and b1 to b150, all different, so a lost one shows as
    // fewer than 300 in the set.
    Child a(path, {QStringLiteral("burst"), QStringLiteral("150"), QStringLiteral("a")});
    Child b(path, {QStringLiteral("burst"), QStringLiteral("150"), QStringLiteral("b")});
    // Both start writing once both have the file open: the answers are written at the same
    // time, and neither waits on the other's opening or closing of the file.
    for (Child* c : {&a, &b}) ASSERT_TRUE(c->WaitForLine("ready\n", 30000));
    // A separate loop from the one above: neither child gets its line before both have said they
    // are ready. The child blocks in fgets until then.
    for (Child* c : {&a, &b}) {
        c->Process().write("go\n");
        ASSERT_TRUE(c->Process().waitForBytesWritten(10000));
        c->Process().closeWriteChannel();
    }
    for (Child* c : {&a, &b}) {
        ASSERT_TRUE(c->Process().waitForFinished(30000));
        // The child exits with 0 only if its last Flush succeeded, so this covers the writer's own
        // view of the work before the file is read.
        EXPECT_EQ(c->Process().exitCode(), 0);
        EXPECT_EQ(c->Process().readAllStandardError(), QByteArray()) << "no warning";
    }
    HistoryStore store;
    ASSERT_EQ(store.Open(path), QString());
    std::set<std::string> given;
    for (const StudyAnswer& ans : store.Answers()) given.insert(ans.given);
    EXPECT_EQ(given.size(), 300u);
    EXPECT_TRUE(given.count("a150") && given.count("b150") && given.count("a1"));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's SQL drivers need an application object, so it is made before any test runs and lives
    // until the last has finished.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
