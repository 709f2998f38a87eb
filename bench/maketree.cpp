// Makes a phone-like file tree for the benchmark: the memory card and the phone storage below
// one folder that stands for the phone's "/", with photos, music, documents and downloads, a
// few percent of junk in mixed letter case, hidden folders, a recycle folder and a few names that
// are not UTF-8. The same seed always gives the same tree. Files are empty: the benchmark is about
// walking folders and removing entries, not about data.
//
// With --flat the card holds instead FOLDERS plain folders side by side with the files spread
// evenly over them, a given number of them "*.tmp" junk evenly mixed among the others: the big
// junk folder (one folder) and the bulk removals (a thousand files a folder).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    std::string root;
    long files = 110000;
    long folders = 1100;
    unsigned seed = 1;
    double junkShare = 0.035;
    bool flat = false;
    long matching = 0;
};

enum class Kind { Photos, Music, Documents, Downloads, Videos, Recycler, Hidden };

struct Folder {
    std::string path; // relative to the phone's "/"
    Kind kind;
    int depth;
    int children = 0;
    int files = 0;
};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "maketree: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void makeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        fail("mkdir " + path);
}

void makePath(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            makeFolder(path.substr(0, i));
}

void touchFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("create " + path);
    ::close(fd);
}

class TreeMaker
{
public:
    explicit TreeMaker(const Options& options)
        : options(options)
        , random(options.seed)
    {}

    void run();

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
    std::string number(int width, int value);

    void addFolder(const std::string& path, Kind kind, int depth);
    void growFolders();
    std::string childName(const Folder& parent);
    std::string fileName(const Folder& folder, int index);
    std::string junkName(const Folder& folder, int index);
    void makeFiles();
    void touch(const std::string& path);

    const Options& options;
    std::mt19937 random;
    std::vector<Folder> folders;
    long made = 0;
    long junk = 0;
};

std::string TreeMaker::number(int width, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

void TreeMaker::addFolder(const std::string& path, Kind kind, int depth)
{
    makePath(options.root + '/' + path);
    folders.push_back({path, kind, depth});
}

void TreeMaker::run()
{
    const std::string card = "mmc/mmca1";
    const std::string phone = "ezxlocal/download/mystuff";
    addFolder(card, Kind::Documents, 0);
    addFolder(phone, Kind::Downloads, 0);
    addFolder(card + "/DCIM", Kind::Photos, 1);
    addFolder(card + "/Music", Kind::Music, 1);
    addFolder(card + "/Documents", Kind::Documents, 1);
    addFolder(card + "/Download", Kind::Downloads, 1);
    addFolder(card + "/Video", Kind::Videos, 1);
    addFolder(card + "/M\xc3\xbasica", Kind::Music, 1); // "Música"
    addFolder(card + "/RECYCLER", Kind::Recycler, 1);
    addFolder(card + "/RECYCLER/S-1-5-21-1004", Kind::Recycler, 2);
    addFolder(card + "/.system", Kind::Hidden, 1);
    addFolder(card + "/DCIM/.thumbnails", Kind::Hidden, 2);
    addFolder(card + "/Documents/cache.tmp", Kind::Documents, 2); // a folder named like junk
    addFolder(phone + "/pictures", Kind::Photos, 1);
    addFolder(phone + "/audio", Kind::Music, 1);
    addFolder(phone + "/my downloads", Kind::Downloads, 1);
    addFolder(phone + "/\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe", Kind::Photos, 1); // "Фото"
    growFolders();
    makeFiles();
    std::printf("%zu folders, %ld files (%ld junk) in %s\n", folders.size(), made, junk,
                options.root.c_str());
}

// New folders go below the existing ones of ordinary content, most of them two to five deep.
void TreeMaker::growFolders()
{
    while (long(folders.size()) < options.folders) {
        const Folder& parent = folders[size_t(pick(int(folders.size())))];
        if (parent.kind == Kind::Hidden || parent.depth >= 6 || (parent.depth == 0) ||
            (parent.kind == Kind::Recycler && parent.depth >= 3))
            continue;
        if (parent.depth >= 3 && chance(0.5))
            continue;
        const std::string name = childName(parent);
        folders[size_t(&parent - folders.data())].children++;
        addFolder(parent.path + '/' + name, parent.kind, parent.depth + 1);
    }
}

std::string TreeMaker::childName(const Folder& parent)
{
    const int n = parent.children + 1;
    switch (parent.kind) {
    case Kind::Photos:
        return parent.depth == 1 ? number(3, 100 + n) + "MOTO" : "Trip " + number(2, n);
    case Kind::Music:
        return (parent.depth == 1 ? "Artist " : "Album ") + number(3, n);
    case Kind::Documents:
        return chance(0.1) ? "R\xc3\xa9sum\xc3\xa9s " + number(2, n) : "Folder " + number(3, n);
    case Kind::Downloads:
        return chance(0.05) ? "caf\xe9 " + number(2, n) : "dl" + number(4, n); // Latin-1 byte
    case Kind::Videos:
        return "Clips " + number(2, n);
    case Kind::Recycler:
        return "Dc" + number(3, n);
    case Kind::Hidden:
        break;
    }
    return "x" + number(4, n);
}

// Junk of the eight DELETE types of the benchmark, "*.tmp" the most common, in mixed case.
std::string TreeMaker::junkName(const Folder& folder, int index)
{
    const std::string n = number(5, index);
    switch (pick(12)) {
    case 0:
    case 1:
    case 2:
        return "~WRL" + n + ".tmp";
    case 3:
        return "CACHE" + n + ".TMP";
    case 4:
        return "part" + n + ".Tmp";
    case 5:
        return folder.files == 0 ? "Thumbs.db" : "backup" + n + ".bak";
    case 6:
        return "~$draft" + n + ".doc";
    case 7:
        return "trace" + n + ".LOG";
    case 8:
        return "settings" + n + ".old";
    case 9:
        return folder.files == 0 ? "desktop.ini" : "FILE" + n + ".CHK";
    case 10:
        return "FILE" + n + ".CHK";
    default:
        return "r\xe9sum\xe9" + n + ".tmp"; // not UTF-8
    }
}

std::string TreeMaker::fileName(const Folder& folder, int index)
{
    const std::string n = number(5, index);
    switch (folder.kind) {
    case Kind::Photos:
        return chance(0.9) ? "IMG_" + n + ".jpg" : "VID_" + n + ".3gp";
    case Kind::Music:
        return number(2, index % 100) + " Track " + n + (chance(0.8) ? ".mp3" : ".m4a");
    case Kind::Documents:
        return chance(0.05) ? "notes" + n + ".tmp.txt" : "Document " + n + ".txt";
    case Kind::Downloads:
        return chance(0.5) ? "setup_" + n + ".jar" : "Caf\xc3\xa9 " + n + ".pdf";
    case Kind::Videos:
        return "clip" + n + ".mp4";
    case Kind::Recycler:
        return "Dc" + n + ".jpg";
    case Kind::Hidden:
        break;
    }
    return ".cache" + n; // hidden folders hold names that no type of the benchmark matches
}

void TreeMaker::touch(const std::string& path)
{
    touchFile(path);
    ++made;
}

// Files go to folders with very different weights, as on a real card: a few large photo and
// download folders, many small ones. The hidden folders and the recycle folder stay small.
void TreeMaker::makeFiles()
{
    std::vector<double> weights;
    for (const Folder& f : folders) {
        double w = std::exponential_distribution<double>(1.0)(random);
        if (f.kind == Kind::Hidden || f.kind == Kind::Recycler)
            w *= 0.2;
        if (f.kind == Kind::Photos || f.kind == Kind::Music)
            w *= 1.5;
        weights.push_back(w);
    }
    std::discrete_distribution<size_t> where(weights.begin(), weights.end());
    for (long i = 0; i < options.files; ++i) {
        Folder& folder = folders[where(random)];
        const bool isJunk = folder.kind != Kind::Hidden && chance(options.junkShare);
        const std::string name =
            isJunk ? junkName(folder, folder.files) : fileName(folder, folder.files);
        touch(options.root + '/' + folder.path + '/' + name);
        folder.files++;
        junk += isJunk;
    }
}

std::string numbered(const char* format, long value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Junk names of "*.tmp" in four spellings, one of them not UTF-8; the other names include near
// misses that a careless match would take.
std::string flatName(bool isJunk, long serial, long index)
{
    static const char* const junk[] = {"~WRL%07ld.tmp", "CACHE%07ld.TMP", "part%07ld.Tmp",
                                       "r\xe9sum\xe9%07ld.tmp"};
    static const char* const other[] = {"IMG_%07ld.jpg", "notes%07ld.tmp.txt", "Document %07ld.txt",
                                        "tmp%07ld",      "IMG_%07ld.jpg",      "setup_%07ld.jar"};
    return isJunk ? numbered(junk[serial % 4], index) : numbered(other[serial % 6], index);
}

// The flat tree: the card's FOLDERS folders, files spread evenly and filled one after the other;
// file i is junk when the running share of junk passes a whole number, so that exactly
// `matching` files are junk, evenly mixed. A small recycle folder and a hidden folder stand
// beside them, and the phone storage is empty.
void makeFlatTree(const Options& options)
{
    const std::string card = options.root + "/mmc/mmca1";
    makePath(options.root + "/ezxlocal/download/mystuff");
    makePath(card + "/RECYCLER/S-1-5-21-1004");
    makePath(card + "/.system");
    for (int i = 0; i < 3; ++i) {
        touchFile(card + "/RECYCLER/S-1-5-21-1004/" + numbered("Dc%05ld.jpg", i));
        touchFile(card + "/.system/" + numbered(".cache%05ld", i));
    }
    const long perFolder = (options.files + options.folders - 1) / options.folders;
    std::string folder;
    long junk = 0;
    long other = 0;
    for (long i = 0; i < options.files; ++i) {
        if (i % perFolder == 0) {
            folder = card + numbered("/Folder %04ld", i / perFolder + 1);
            makeFolder(folder);
        }
        const bool isJunk =
            (i + 1) * options.matching / options.files > i * options.matching / options.files;
        touchFile(folder + '/' + flatName(isJunk, isJunk ? junk++ : other++, i % perFolder));
    }
    std::printf("%ld folders, %ld files (%ld junk) in %s\n",
                options.files ? (options.files + perFolder - 1) / perFolder : 0, options.files,
                junk, options.root.c_str());
}

[[noreturn]] void usage()
{
    std::fprintf(stderr,
                 "usage: maketree FOLDER [--files N] [--folders N] [--seed N] [--junk SHARE]\n"
                 "       maketree FOLDER --flat [--files N] [--folders N] [--matching N]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--files" && hasValue)
            options.files = std::atol(argv[++i]);
        else if (arg == "--folders" && hasValue)
            options.folders = std::atol(argv[++i]);
        else if (arg == "--seed" && hasValue)
            options.seed = unsigned(std::atol(argv[++i]));
        else if (arg == "--junk" && hasValue)
            options.junkShare = std::atof(argv[++i]);
        else if (arg == "--matching" && hasValue)
            options.matching = std::atol(argv[++i]);
        else if (arg == "--flat")
            options.flat = true;
        else if (options.root.empty() && arg[0] != '-')
            options.root = arg;
        else
            usage();
    }
    if (options.root.empty() || options.files < 0 || options.folders < (options.flat ? 1 : 17) ||
        options.junkShare < 0 || options.junkShare > 1 || options.matching < 0 ||
        options.matching > options.files)
        usage();
    if (options.flat)
        makeFlatTree(options);
    else
        TreeMaker(options).run();
    return 0;
}
