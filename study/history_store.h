#pragma once
// The answer history in SQLite (Qt SQL's QSQLITE driver): every answer of every mode
// (study/study_answer.h), kept in a file of the XDG data folder
// (~/.local/share/sorone/progress.sqlite). Besides the answers it keeps what came before it: the
// misses and best scores the settings held, carried over once.
//
// The file: a schema version in SQLite's user_version, each migration step run once in its own
// transaction; WAL journal and a busy timeout, so that two windows (two processes) write
// answers into one file without losing any; each answer is committed as it is written, so an
// answer written survives the program being killed (a commit waits for SQLite's write to the
// journal, not for the disk: a power cut may take back the last answers, never damage the file).
// A file that is not a database, is damaged or is still locked after the busy timeout is moved
// aside (renamed with ".damaged-" and the time) and a new file started; Open() reports it in one
// line for the user. Every statement binds its values: nothing a learner typed becomes SQL.
//
// One HistoryStore is one connection, to be used from one thread (HistoryWriter gives the
// window a writer thread of its own).

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "study/study_answer.h"

inline constexpr int HISTORY_SCHEMA_VERSION = 2;

// What the settings held before the history: misses by kana key, the best scores.
struct CarriedProgress {
    std::vector<std::pair<std::string, int>> misses;
    int best = 0;
    int naturalBest = 0;
};

// A day's answers, for the plot.
struct HistoryDay {
    int day;  // LocalStudyDay
    int answers;
    int right;
};

// A kana's answers with what was carried over, for the weakest kana.
struct KanaTally {
    std::string kana;
    int answers;
    int wrong;  // wrong answers plus carried misses
};

class HistoryStore {
public:
    HistoryStore();
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The file the program keeps its history in (QStandardPaths' AppDataLocation).
    static QString DefaultPath();

    // Opens (or creates) the file at path and brings its schema up to date. A file that cannot
    // be used is moved aside first; the returned line says so (empty when all went well).
    // Afterwards IsOpen() tells whether a database is in use at all (false only when even a new
    // file cannot be made, e.g. an unwritable folder; the line says why).
    // bRepair false opens an existing file as it is and never moves it (for a second reader
    // beside the writer). busyMs: how long a statement waits for a lock held by another window.
    QString Open(const QString& path, bool bRepair = true, int busyMs = 5000);
    bool IsOpen() const;
    QString Path() const { return m_path; }

    // Writes one answer, committed at once; false when it could not be written.
    bool Record(const StudyAnswer& answer);
    // Every answer in the order given.
    std::vector<StudyAnswer> Answers() const;
    // Answers per local day, oldest first.
    std::vector<HistoryDay> Days() const;
    // Each kana's answers and misses (carried misses included), most missed first.
    std::vector<KanaTally> Tallies() const;

    // Carries progress over, unless it was carried over before; returns whether it was now.
    bool CarryOver(const CarriedProgress& progress);
    bool WasCarriedOver() const;
    // The best scores carried over (0 when none).
    CarriedProgress Carried() const;

    // Every answer as CSV (a header line, then one line per answer: ISO time, mode, kana,
    // answer, right as 1 or 0, milliseconds taken), quoted where a field needs it.
    std::string ExportCsv() const;

    int SchemaVersion() const;

private:
    // Opens m_path and migrates it; false with problem set when the file cannot be used.
    bool Prepare(int busyMs, bool bMigrate, QString& problem);
    void Close();

    QString m_connection;  // the Qt SQL connection's name, unique per store
    QString m_path;
};
