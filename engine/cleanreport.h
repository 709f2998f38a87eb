#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <set>

class FoundList;

// What a clean run could not do, told the way find and rm tell it: one line each, the program's
// name first, then the path (as ShownPath shows it) and the system's reason.
//
//   brislo: cannot remove '/mmc/mmca1/x.tmp': Permission denied
//   brislo: cannot read folder '/mmc/mmca1/private': Permission denied
//   brislo: cannot remove '/mmc/mmca1/a/x.tmp': its folder is no longer the one scanned
//   brislo: cannot read type database '/opt/brislo/av_db.cfg': No such file or directory
//
// A file that is already gone when its turn comes is no failure, and neither is a root that is
// not there (a phone without its card). The removals, the purge and the scans tell the report
// what failed; whoever drives the run reads from it how many entries stayed and whether anything
// failed at all.
class CleanReport
{
public:
    using Sink = std::function<void(const QByteArray& line)>;

    explicit CleanReport(const QByteArray& program = "brislo", Sink sink = {});

    // A sink that writes each line to the open descriptor fd.
    static Sink toDescriptor(int fd);

    // A clean run begins: its count of entries left starts at nought. In a run every path is told
    // once, however many passes meet it: a file of two types, the recycle folder's leftovers
    // after every pass, a folder that no scan can read.
    void beginRun();

    // A removal failed with the system's error (a file already gone, ENOENT, is not told).
    void cannotRemove(const QByteArray& path, int error);
    // A file was left because its folder is no longer the folder the scan listed.
    void folderChanged(const QByteArray& path);
    void cannotReadFolder(const QByteArray& path, int error);
    // Tells the folders that the scan of this found list could not read.
    void unreadFolders(const FoundList& found);
    // Whether the type database at path is a regular file that can be read; tells why not.
    bool checkDatabase(const QString& path);

    // The entries that could not be removed in the current run, each counted once.
    int notRemoved() const { return leftInRun; }
    // Whether anything at all was told since the report was made.
    bool failed() const { return anyFailure; }

private:
    bool firstInRun(const QByteArray& path);
    void tell(const QString& format, const QByteArray& path, const QByteArray& reason);

    QByteArray program;
    Sink sink;
    int leftInRun = 0;
    bool anyFailure = false;
    std::set<QByteArray> toldInRun; // a path, or "/" and a folder that could not be read
};
