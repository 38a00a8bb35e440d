/*
 * Keeps the learner's answers in an SQLite file through Qt's SQL classes. Open() has Prepare()
 * check the file, set it up and bring its schema up to date, and when repair is allowed it can put
 * a damaged file aside and start a new one. Record() appends answers; Answers() reads them back,
 * and the day counts, tallies and CSV are computed from that list. Progress from before the
 * history is carried over once, into tables of its own. The object keeps the path and a connection
 * name, and its methods look the connection up by that name.
 */
#include "study/history_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <atomic>
#include <map>

namespace {

// The schema, one step per version: step i brings a file from version i to i + 1.
const char* const kMigrations[][3] = {
    // 1: the answers.
    {"CREATE TABLE answers (id INTEGER PRIMARY KEY, at INTEGER NOT NULL, mode TEXT NOT NULL, "
     "kana TEXT NOT NULL, given TEXT NOT NULL, right INTEGER NOT NULL, ms_taken INTEGER)",
     "CREATE INDEX answers_kana ON answers (kana)", nullptr},
    // 2: what the settings held before the history, carried over once.
    {"CREATE TABLE carried_misses (kana TEXT PRIMARY KEY, misses INTEGER NOT NULL)",
     "CREATE TABLE meta (name TEXT PRIMARY KEY, value INTEGER NOT NULL)", nullptr},
};
// A new schema version needs its own row, or this fails to compile. Rows already released to users
// must stay as they are, since files at that version do not run them again.
static_assert(std::size(kMigrations) == HISTORY_SCHEMA_VERSION);

// Qt keeps connections in one program-wide registry, where adding a name a second time replaces
// the first connection. The counter gives each store its own name, and being atomic it allows
// stores to be made on several threads.
QString NewConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("sorone-history-%1").arg(next++);
}

// The false stops Qt from opening a closed connection as a side effect of the lookup, so callers
// can test isOpen() on the result.
QSqlDatabase Db(const QString& connection) { return QSqlDatabase::database(connection, false); }

// Runs sql on db; false with problem set on an error.
bool Exec(QSqlDatabase& db, const QString& sql, QString& problem) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    problem = q.lastError().text();
    return false;
}

// Returns the first column of the first row. A statement that runs but yields no row leaves the
// error text empty, so a text is put in and a failure always has a problem to report.
std::optional<QVariant> Scalar(QSqlDatabase& db, const QString& sql, QString& problem) {
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        problem = q.lastError().text();
        if (problem.isEmpty()) problem = QStringLiteral("no result");
        return std::nullopt;
    }
    return q.value(0);
}

QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A field of the CSV: quoted when it holds a comma, a quote or a line break; a field that a
// spreadsheet would take for a formula (=, +, -, @ first) gets a leading apostrophe.
std::string CsvField(const std::string& field) {
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =a,b becomes
    // "'=a,b".
    std::string f = field;
    if (!f.empty() && (f[0] == '=' || f[0] == '+' || f[0] == '-' || f[0] == '@'))
        f.insert(f.begin(), '\'');
    if (f.find_first_of(",\"\r\n") == std::string::npos) return f;
    std::string quoted = "\"";
    for (char c : f) {
        // A quote inside the field is written twice, as CSV requires: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

HistoryStore::HistoryStore() : m_connection(NewConnectionName()) {}

// The connection lives in Qt's registry, not in this object, and would outlast it without this
// call.
HistoryStore::~HistoryStore() { Close(); }

QString HistoryStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/sorone/progress.sqlite");
}

// Does nothing when there is no connection, so it can be called at any point and more than once.
void HistoryStore::Close() {
    if (QSqlDatabase::contains(m_connection)) {
        {
            // This handle must be gone before removeDatabase(), which expects no remaining copies
            // of the connection; the inner block ends its life in time.
            QSqlDatabase db = Db(m_connection);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

bool HistoryStore::IsOpen() const { return Db(m_connection).isOpen(); }

// Opens m_path on a fresh connection and checks it before changing the schema. On failure it
// returns false with problem set and may leave the connection registered; Open() then closes it.
bool HistoryStore::Prepare(int busyMs, bool bMigrate, QString& problem) {
    Close();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // Connection options take effect when the connection opens, so they are set before open(). The
    // timeout is how long SQLite waits for another program's lock before it gives up.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
    if (!db.open()) {
        problem = db.lastError().text();
        return false;
    }
    // A file that is no database fails at its first read: here.
    const auto check = Scalar(db, QStringLiteral("PRAGMA quick_check"), problem);
    if (!check) return false;
    if (check->toString() != QLatin1String("ok")) {
        problem = check->toString();
        return false;
    }
    // With a write-ahead log, readers can go on while another connection writes. The log lives in
    // "-wal" and "-shm" files beside the database, which Open() has to move along with it.
    const auto mode = Scalar(db, QStringLiteral("PRAGMA journal_mode = WAL"), problem);
    if (!mode) return false;
    // A commit is in the file once SQLite has written it to the journal: it survives the
    // program being killed at any moment after. Waiting for the disk as well (SQLite's FULL)
    // guards only against a power cut, and costs each answer the disk's flush, which takes
    // hundreds of milliseconds while other programs write: answers would queue for so long
    // that a program killed meanwhile loses those already given.
    if (!Exec(db, QStringLiteral("PRAGMA synchronous = NORMAL"), problem)) return false;
    // user_version is a number SQLite stores in the file header for the application's use. It is 0
    // in a new file, which therefore runs through the whole of kMigrations.
    const auto version = Scalar(db, QStringLiteral("PRAGMA user_version"), problem);
    if (!version) return false;
    const int from = version->toInt();
    if (from > HISTORY_SCHEMA_VERSION) {
        // Open() recognises this case by how the text begins, so the opening words here and there
        // must stay the same.
        problem = QStringLiteral("made by a newer version (schema %1)").arg(from);
        return false;
    }
    if (!bMigrate) return true;
    // A file at version 1 runs row 1 alone and ends at version 2; a file already at the current
    // version skips the loop.
    for (int v = from; v < HISTORY_SCHEMA_VERSION; ++v) {
        // The step and its new version number are committed together. If a statement fails, the
        // rollback leaves the file at version v, and the next Open() can try the same step again.
        if (!db.transaction()) {
            problem = db.lastError().text();
            return false;
        }
        bool ok = true;
        for (const char* sql : kMigrations[v])
            if (sql && ok) ok = Exec(db, QString::fromUtf8(sql), problem);
        // The version is this program's constant, never outside input.
        if (ok) ok = Exec(db, QStringLiteral("PRAGMA user_version = %1").arg(v + 1), problem);
        if (!ok || !db.commit()) {
            // When a statement failed, Exec() has already set problem; ok is still true here only
            // if the commit itself failed.
            if (ok) problem = db.lastError().text();
            db.rollback();
            return false;
        }
    }
    return true;
}

// Returns an empty string on plain success, otherwise a message for the user. A message does not
// always mean the store is closed: after a damaged file is replaced, the store is open and the
// text tells where the old file went. With bRepair false, the schema is not migrated and a file
// that fails is not moved.
QString HistoryStore::Open(const QString& path, bool bRepair, int busyMs) {
    m_path = path;
    // SQLite creates a missing file but not its folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString problem;
    if (Prepare(busyMs, bRepair, problem)) return {};
    // The connection is closed before the file is renamed below.
    Close();
    if (!bRepair)
        return QStringLiteral("The study history %1 could not be read: %2").arg(path, problem);
    // A file from a newer version is sound, so it stays in place for the program that can read it.
    if (problem.startsWith(QLatin1String("made by a newer version")))
        return QStringLiteral("The study history %1 is %2; answers are not kept.")
            .arg(path, problem);
    // The time down to the millisecond keeps files put aside at different moments apart.
    const QString aside =
        path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (QFile::exists(path) && !QFile::rename(path, aside))
        return QStringLiteral(
                   "The study history %1 could not be read (%2) nor moved aside; "
                   "answers are not kept.")
            .arg(path, problem);
    // Its journal goes with it, so that the new file does not pick it up.
    for (const char* suffix : {"-wal", "-shm"})
        if (QFile::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    // The second failure is kept apart from the first, since the message quotes both.
    QString again;
    if (!Prepare(busyMs, true, again)) {
        Close();
        return QStringLiteral(
                   "The study history %1 could not be read (%2) and a new one could "
                   "not be made (%3); answers are not kept.")
            .arg(path, problem, again);
    }
    return QStringLiteral(
               "The study history %1 could not be read (%2); it was moved to %3 and a "
               "new one started.")
        .arg(path, problem, aside);
}

// Returns false when the store is closed or the insert fails; the answer is then not in the file.
bool HistoryStore::Record(const StudyAnswer& answer) {
    QSqlDatabase db = Db(m_connection);
    if (!db.isOpen()) return false;
    QSqlQuery q(db);
    // The placeholders are filled by position, so the bindings below must follow the column order
    // given here.
    q.prepare(
        QStringLiteral("INSERT INTO answers (at, mode, kana, given, right, ms_taken) "
                       "VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBindValue(QVariant::fromValue<qint64>(answer.at));
    const std::string_view mode = StudyModeName(answer.mode);
    q.addBindValue(QString::fromLatin1(mode.data(), static_cast<qsizetype>(mode.size())));
    q.addBindValue(Text(answer.kana));
    q.addBindValue(Text(answer.given));
    q.addBindValue(answer.right ? 1 : 0);
    // A negative time means it was not measured and is stored as NULL; Answers() turns NULL back
    // into -1.
    q.addBindValue(answer.msTaken >= 0 ? QVariant(answer.msTaken) : QVariant());
    return q.exec();  // outside a transaction: committed by itself
}

// Gives the answers in the order they were recorded, by id rather than by time, so a changed clock
// does not reorder them. A closed store or a failed query gives an empty list.
std::vector<StudyAnswer> HistoryStore::Answers() const {
    std::vector<StudyAnswer> answers;
    QSqlDatabase db = Db(m_connection);
    if (!db.isOpen()) return answers;
    QSqlQuery q(db);
    // The rows are read once from first to last, so Qt need not cache them.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT at, mode, kana, given, right, ms_taken FROM answers ORDER BY id")))
        return answers;
    while (q.next()) {
        StudyAnswer a;
        a.at = q.value(0).toLongLong();
        // A row whose mode name is not recognised is left out, and so is missing from the day
        // counts, the tallies and the CSV as well.
        if (!StudyModeFromName(q.value(1).toString().toStdString(), a.mode)) continue;
        a.kana = q.value(2).toString().toStdString();
        a.given = q.value(3).toString().toStdString();
        a.right = q.value(4).toInt() != 0;
        a.msTaken = q.value(5).isNull() ? -1 : q.value(5).toInt();
        answers.push_back(std::move(a));
    }
    return answers;
}

// The map is keyed by day number, so the result runs from the earliest day to the latest. Days
// without answers have no entry.
std::vector<HistoryDay> HistoryStore::Days() const {
    std::map<int, HistoryDay> days;
    for (const StudyAnswer& a : Answers()) {
        const int day = LocalStudyDay(a.at);
        // try_emplace() adds a zeroed entry the first time a day occurs and afterwards returns the
        // existing one.
        HistoryDay& d = days.try_emplace(day, HistoryDay{day, 0, 0}).first->second;
        ++d.answers;
        if (a.right) ++d.right;
    }
    std::vector<HistoryDay> out;
    for (const auto& [day, d] : days) out.push_back(d);
    return out;
}

std::vector<KanaTally> HistoryStore::Tallies() const {
    std::map<std::string, KanaTally> tallies;
    const auto tally = [&](const std::string& kana) -> KanaTally& {
        return tallies.try_emplace(kana, KanaTally{kana, 0, 0}).first->second;
    };
    for (const StudyAnswer& a : Answers()) {
        KanaTally& t = tally(a.kana);
        ++t.answers;
        if (!a.right) ++t.wrong;
    }
    // Carried misses add to wrong but not to answers, so wrong can be the larger: 2 answers with 1
    // wrong and 3 carried misses give answers 2, wrong 4. A kana known only from the carried
    // misses gets an entry with 0 answers.
    for (const auto& [kana, misses] : Carried().misses) tally(kana).wrong += misses;
    std::vector<KanaTally> out;
    for (auto& [kana, t] : tallies) out.push_back(t);
    // The most missed kana come first. The sort is stable, so kana with equal counts keep the
    // map's order, which is by their bytes.
    std::stable_sort(out.begin(), out.end(),
                     [](const KanaTally& a, const KanaTally& b) { return a.wrong > b.wrong; });
    return out;
}

// False also covers a closed store and a failed query, not just a carry-over still to be done.
bool HistoryStore::WasCarriedOver() const {
    QSqlDatabase db = Db(m_connection);
    if (!db.isOpen()) return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT value FROM meta WHERE name = ?"));
    q.addBindValue(QStringLiteral("carried"));
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

// Writes the old progress in one transaction, so either the whole of it is stored or none. True
// means that this call did it; false means that it was done before or that it failed.
bool HistoryStore::CarryOver(const CarriedProgress& progress) {
    QSqlDatabase db = Db(m_connection);
    if (!db.isOpen() || !db.transaction()) return false;
    // Asked inside the transaction: two windows starting at once carry over only once.
    if (WasCarriedOver()) {
        db.rollback();
        return false;
    }
    bool ok = true;
    for (const auto& [kana, misses] : progress.misses) {
        if (misses <= 0) continue;
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("INSERT OR REPLACE INTO carried_misses (kana, misses) VALUES (?, ?)"));
        q.addBindValue(Text(kana));
        q.addBindValue(misses);
        // Once a statement has failed, ok stays false and the later ones are not run; the rollback
        // at the end undoes the earlier ones.
        ok = ok && q.exec();
    }
    // The "carried" row is what WasCarriedOver() looks for. Being committed with the data, it
    // cannot mark a carry-over that was only half stored.
    for (const auto& [name, value] :
         {std::pair{"best", progress.best}, std::pair{"natural_best", progress.naturalBest},
          std::pair{"carried", 1}}) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (name, value) VALUES (?, ?)"));
        q.addBindValue(QString::fromLatin1(name));
        q.addBindValue(value);
        ok = ok && q.exec();
    }
    if (ok && db.commit()) return true;
    db.rollback();
    return false;
}

// Values with no row keep the defaults of CarriedProgress, as they all do when the store is
// closed.
CarriedProgress HistoryStore::Carried() const {
    CarriedProgress carried;
    QSqlDatabase db = Db(m_connection);
    if (!db.isOpen()) return carried;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT kana, misses FROM carried_misses ORDER BY kana")))
        while (q.next())
            carried.misses.emplace_back(q.value(0).toString().toStdString(), q.value(1).toInt());
    if (q.exec(QStringLiteral("SELECT name, value FROM meta")))
        while (q.next()) {
            if (q.value(0).toString() == QLatin1String("best")) carried.best = q.value(1).toInt();
            if (q.value(0).toString() == QLatin1String("natural_best"))
                carried.naturalBest = q.value(1).toInt();
        }
    return carried;
}

std::string HistoryStore::ExportCsv() const {
    // The column names must stay in the order in which the loop below writes the fields.
    std::string csv = "time,mode,kana,answer,right,ms_taken\r\n";
    for (const StudyAnswer& a : Answers()) {
        // Local time with its offset from UTC, so that the day is the learner's.
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(a.at);
        // Qt prints an offset such as +09:00 for a time with a fixed offset but not for a plain
        // local time, hence the conversion. The offset is taken for that very moment, so summer
        // time is respected.
        const QString time =
            local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
        csv += CsvField(time.toStdString()) + ',' + std::string(StudyModeName(a.mode)) + ',' +
               CsvField(a.kana) + ',' + CsvField(a.given) + ',' + (a.right ? '1' : '0') + ',' +
               (a.msTaken >= 0 ? std::to_string(a.msTaken) : std::string()) + "\r\n";
    }
    return csv;
}

// 0 stands for a closed store or a failed query as well as for a file without a schema.
int HistoryStore::SchemaVersion() const {
    QSqlDatabase db = Db(m_connection);
    if (!db.isOpen()) return 0;
    QString problem;
    const auto v = Scalar(db, QStringLiteral("PRAGMA user_version"), problem);
    return v ? v->toInt() : 0;
}
