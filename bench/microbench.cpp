// Micro benchmarks of the scan's inner work: matching names against types, a scan of a small
// tree read fresh against one served from a run's listing cache, and a clean pass over one
// crowded folder, whose cost must grow with the number of files and no faster.
#include "foundremover.h"
#include "namebytes.h"
#include "namematcher.h"
#include "runmemory.h"
#include "typescan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<std::string>& names()
{
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 1000; ++i) {
            const std::string n = std::to_string(i);
            out.push_back("IMG_" + n + ".jpg");
            out.push_back("01 Track " + n + ".mp3");
            out.push_back(i % 30 ? "Document " + n + ".txt" : "~WRL" + n + ".TMP");
            out.push_back("Caf\xc3\xa9 " + n + ".pdf");
        }
        return out;
    }();
    return list;
}

void matchNames(benchmark::State& state, const char* type)
{
    const NameMatcher matcher{QString::fromUtf8(type)};
    const std::vector<std::string>& list = names();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& name : list)
            found += matcher.matches(name);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(list.size()));
}
BENCHMARK_CAPTURE(matchNames, suffix, "*.tmp");
BENCHMARK_CAPTURE(matchNames, exact, "Thumbs.db");
BENCHMARK_CAPTURE(matchNames, prefix, "~*");
BENCHMARK_CAPTURE(matchNames, two_patterns, "*.tmp *.bak");
BENCHMARK_CAPTURE(matchNames, general, "*a*e?.[pt]*");

void foldNames(benchmark::State& state)
{
    const std::vector<std::string>& list = names();
    std::u32string key;
    for (auto _ : state) {
        for (const std::string& name : list) {
            NameBytes::foldName(name, key);
            benchmark::DoNotOptimize(key.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(list.size()));
}
BENCHMARK(foldNames);

// A tree of 100 folders in two levels with 50 files each.
class SmallTree
{
public:
    SmallTree()
    {
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                const QString folder = dir.path() + QStringLiteral("/f%1/g%2").arg(a).arg(b);
                QDir().mkpath(folder);
                for (int f = 0; f < 50; ++f) {
                    const QByteArray name =
                        QFile::encodeName(folder + (f % 10 ? QStringLiteral("/IMG_%1.jpg")
                                                           : QStringLiteral("/t%1.tmp"))
                                                       .arg(f));
                    ::close(::open(name.constData(), O_WRONLY | O_CREAT, 0644));
                }
            }
        }
    }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
};

void scanFresh(benchmark::State& state)
{
    const SmallTree tree;
    const NameMatcher matcher(QStringLiteral("*.tmp"));
    for (auto _ : state)
        benchmark::DoNotOptimize(TypeScan::scan(tree.path(), matcher).size());
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(scanFresh)->Unit(benchmark::kMicrosecond);

void scanCached(benchmark::State& state)
{
    const SmallTree tree;
    const NameMatcher matcher(QStringLiteral("*.tmp"));
    // A run of two passes of the same type: the second pass's scan, made again and again, comes
    // from the listings the first one kept.
    const QString type = QStringLiteral("*.tmp");
    RunMemory memory(PassPlan({type, type}, {tree.path()}));
    TypeScan::Run run;
    run.memory = &memory;
    memory.listings.beginPass(0);
    TypeScan::scan(tree.path(), matcher, run);
    memory.listings.beginPass(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(TypeScan::scan(tree.path(), matcher, run).size());
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(scanCached)->Unit(benchmark::kMicrosecond);

// One pass of a clean run over a folder of N junk files: the scan, through the run's listings (a
// later pass of the same type keeps them), then every removal relative to the folder. Making the
// files is not timed.
void cleanCrowdedFolder(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString type = QStringLiteral("*.tmp");
    const NameMatcher matcher(type);
    const QByteArray folder = QFile::encodeName(dir.path());
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
        for (int64_t i = 0; i < state.range(0); ++i)
            ::close(::openat(fd, ("junk" + std::to_string(i) + ".tmp").c_str(), O_WRONLY | O_CREAT,
                             0644));
        ::close(fd);
        RunMemory memory(PassPlan({type, type}, {dir.path()}));
        state.ResumeTiming();
        memory.listings.beginPass(0);
        TypeScan::Run run;
        run.memory = &memory;
        const FoundList found = TypeScan::scan(dir.path(), matcher, run);
        FoundRemover(found, &memory, FoundRemover::Check::OncePerFolder).removeAll();
        benchmark::DoNotOptimize(found.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(cleanCrowdedFolder)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
