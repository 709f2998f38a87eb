#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <set>
#include <vector>

// What a clean run could not do, told the way find and rm tell it: one line each, the program's
// name first, then the path (as ShownPath shows it) and the system's reason.
//
//   brislo: cannot remove '/mmc/mmca1/x.tmp': Permission denied
//   brislo: cannot read folder '/mmc/mmca1/private': Permission denied
//   brislo: cannot remove '/mmc/mmca1/a/x.tmp': its folder is no longer the one scanned
//   brislo: cannot read type database '/opt/brislo/av_db.cfg': No such file or directory
//   brislo: warning: type database '/opt/brislo/av_db.cfg', line 3: 'DELET' is neither ...
//   brislo: EZX_ROOT '/home/u/phnoe' is not a folder: No such file or directory
//   brislo: cannot find phone storage '/p/ezxlocal/download/mystuff': No such file or directory
//
// A file that is already gone when its turn comes is no failure, and neither is a card that is
// not there (a phone without its card). The removals, the purge and the scans tell the report
// what failed; whoever drives the run reads from it what the run could not do, as a status or as
// the lines of the run for a screen.
class CleanReport
{
public:
    using Sink = std::function<void(const QByteArray& line)>;

    // What a line is about.
    enum class Trouble {
        Database, // the type database could not be read: nothing was cleaned
        Phone,    // EZX_ROOT names no folder: nothing was cleaned
        Storage,  // the phone storage is not there
        Folder,   // a folder could not be read
        File,     // a file, or the recycle folder's leftover, could not be removed
        Warning,  // the type database holds what its lists leave out
    };
    static constexpr int TroubleKinds = 6;
    // A line of the current run, without the program's name and the line feed.
    struct Told {
        Trouble trouble;
        QString text;
    };
    // The lines of a run kept for a screen; the counts go on beyond them.
    static constexpr size_t KeptLines = 1000;

    explicit CleanReport(const QByteArray& program = "brislo", Sink sink = {});

    // A sink that writes each line to the open descriptor fd.
    static Sink toDescriptor(int fd);

    // A clean run begins: its counts start at nought and its lines are forgotten. In a run every
    // path is told once, however many passes meet it: a file of two types, the recycle folder's
    // leftovers after every pass, a folder that no scan can read.
    void beginRun();

    // A removal failed with the system's error (a file already gone, ENOENT, is not told).
    void cannotRemove(const QByteArray& path, int error);
    // A file was left because its folder is no longer the folder the scan listed.
    void folderChanged(const QByteArray& path);
    void cannotReadFolder(const QByteArray& path, int error);
    // Whether the type database at path is a regular file that can be read; tells why not, and
    // warns of what in it the lists leave out (a misspelt group or key, say).
    bool checkDatabase(const QString& path);
    // Whether EZX_ROOT, where it is set, names a folder; tells why not, and that the phone
    // storage is not there where roots hold it. A run without the phone's folder finds nothing.
    bool checkPhone(const QStringList& roots);

    // How many lines of a kind the current run told; files that stayed are counted once each.
    int count(Trouble trouble) const { return counts[size_t(trouble)]; }
    int notRemoved() const { return count(Trouble::File); }
    // The current run's lines, the first KeptLines of them, and whether it told any.
    const std::vector<Told>& toldInRun() const { return kept; }
    int linesInRun() const { return toldCount; }
    bool failedInRun() const { return toldCount > 0; }
    // Whether anything at all was told since the report was made.
    bool failed() const { return anyFailure; }

private:
    bool firstInRun(const QByteArray& path);
    void warn(const QByteArray& database, int line, const QString& format, const QString& text);
    void tell(Trouble trouble, const QString& format, const QByteArray& path,
              const QByteArray& reason);

    QByteArray program;
    Sink sink;
    std::array<int, TroubleKinds> counts{};
    int toldCount = 0;
    std::vector<Told> kept;
    bool anyFailure = false;
    std::set<QByteArray> toldInRunPaths; // a path, or "/" and a folder that could not be read
};
