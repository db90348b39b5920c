// The code manager's export and read-back. A branch of 1,000 or 10,000 keys (nested up to
// depth 12, notes of five code sections, a summary of comments) is exported once to put
// GUIDs in place; the second export (options "#-^-") is measured beside reading the same
// notes' plain texts and writing the shadow file's bytes by the same two-step write alone
// ("x_baseline", at most 4). Each side is made once untimed first, and the disk is synced
// before a branch's runs: else the side timed first pays for the disk's work left by the
// runs before. "per_key_growth" is the time per key at 10,000 keys over that at 1,000 (at
// most 1.5). The shadow file read back as a source file is measured beside reading the file
// and splitting it into lines ("x_baseline", at most 2). The read-back export ("&-^-", the
// shadow copied as the source) is measured beside the export "#-^-" of the same outline
// ("x_hash", at most 3), at 1,000 and 10,000 keys ("per_key_growth", at most 1.5).

#include "bench/bench_main.h"
#include "bench/baselines.h"
#include "bench/outline_generator.h"
#include "framework/links/framework_globals.h"
#include "framework/objects/manager.h"
#include "mainwindow/code_manager/code_export.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "platform/rtf/rtf.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace quill;
using TKey = TKTRoot::TKey;
using bench::Ms;
using bench::Next;
using bench::Phrase;

namespace {

QString CodeNotes() {
    QString notes = QStringLiteral("  [class T%1] ===\r\n").arg(Next() % 100);
    for (int s = 0; s < 5; ++s) {
        if (s > 0) notes += QStringLiteral("  ....\r\n");
        for (int line = 0; line < 3; ++line) notes += "    " + Phrase(6) + ";\r\n";
    }
    return notes;
}

struct TCodeBranch {
    std::unique_ptr<TKTRoot> fRoot;
    QTemporaryDir fDir;
    TCodeManagerCommand fCommand;
    int fKeys;

    explicit TCodeBranch(int yKeys) : fRoot(std::make_unique<TKTRoot>()), fKeys(yKeys) {
        {
            TLoadingBracket loading;
            mInTransaction([&] {
                bench::GenerateBranch(fRoot->pKey(), yKeys, 2);
                std::vector<TKey*> stack{fRoot->pKey()};
                while (!stack.empty()) {
                    TKey* key = stack.back();
                    stack.pop_back();
                    key->pNotes->set_pValue(CodeNotes());
                    key->pSummary->set_pValue("===\r\n" + Phrase(12) + "\r\n" + Phrase(8) + "\r\n");
                    for (int i = 0; i < key->Count(); ++i) stack.push_back(key->GetpItem(i));
                }
            });
        }
        fCommand = mParseCodeManagerCommand("[CodeManager:#-^-:" + fDir.filePath("Main.cs") + "]");
        mResolveCodeFile(fCommand);
        mExportTheCodeBranch(fRoot->pKey(), fCommand, nullptr); // the GUIDs in place
        // Untimed, both sides once: the first replacements of a new file take the disk longer
        // than the later ones, whichever side makes them.
        mExport();
        mBaseline(mShadow());
    }
    void mExport() { mExportTheCodeBranch(fRoot->pKey(), fCommand, nullptr); }
    // The export that reads the source back first: its shadow copied as the source.
    TCodeManagerCommand mReadBackCommand() const {
        TCodeManagerCommand command = mParseCodeManagerCommand("[CodeManager:&-^-:" + fDir.filePath("Main.cs") + "]");
        mResolveCodeFile(command);
        QFile::remove(command.fSourceFile);
        QFile::copy(mShadowFileName(fCommand), command.fSourceFile);
        return command;
    }
    // The notes' and summaries' plain texts read, the shadow's bytes written in two steps.
    void mBaseline(const QByteArray& yShadow) {
        qsizetype read = 0;
        std::vector<TKey*> stack{fRoot->pKey()};
        while (!stack.empty()) {
            TKey* key = stack.back();
            stack.pop_back();
            read += rtf::PlainText(key->pNotes->pValue()).size() + key->pSummary->pValue().size();
            for (int i = 0; i < key->Count(); ++i) stack.push_back(key->GetpItem(i));
        }
        benchmark::DoNotOptimize(read);
        mReplaceFile(mShadowFileName(fCommand), yShadow);
    }
    QByteArray mShadow() const {
        QFile file(mShadowFileName(fCommand));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

struct TTimes {
    double fMine = 0;
    double fBase = 0;
};

TTimes TimeExport(TCodeBranch& yBranch, int yRuns) {
    const QByteArray shadow = yBranch.mShadow();
    ::sync(); // what the disk has left to do of the runs before is not paid by the first side
    TTimes t;
    for (int i = 0; i < yRuns; ++i) {
        t.fMine += Ms([&] { yBranch.mExport(); });
        t.fBase += Ms([&] { yBranch.mBaseline(shadow); });
    }
    return t;
}

void BM_SecondExport(benchmark::State& state) {
    TFrameworkGlobals globals;
    TCodeBranch small(1000), large(10000);
    TTimes s, l;
    int runs = 0;
    for (auto _ : state) {
        const TTimes a = TimeExport(small, 10), b = TimeExport(large, 1);
        s.fMine += a.fMine, s.fBase += a.fBase, l.fMine += b.fMine, l.fBase += b.fBase;
        ++runs;
    }
    bench::Report(state, l.fMine, l.fBase, runs);
    state.counters["shadow_bytes"] = large.mShadow().size();
    state.counters["x_baseline_1k"] = s.fMine / s.fBase;
    state.counters["us_per_key_1k"] = s.fMine / runs / 10 / small.fKeys * 1000;
    state.counters["us_per_key_10k"] = l.fMine / runs / large.fKeys * 1000;
    state.counters["per_key_growth"] = (l.fMine / large.fKeys) / (s.fMine / 10 / small.fKeys);
}
BENCHMARK(BM_SecondExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadBackExport(benchmark::State& state) {
    TFrameworkGlobals globals;
    TCodeBranch small(1000), large(10000);
    const TCodeManagerCommand smallRead = small.mReadBackCommand(), largeRead = large.mReadBackCommand();
    mExportTheCodeBranch(small.fRoot->pKey(), smallRead, nullptr); // untimed once, as the other side
    mExportTheCodeBranch(large.fRoot->pKey(), largeRead, nullptr);
    double readSmall = 0, readLarge = 0, hashLarge = 0;
    int runs = 0;
    ::sync();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) readSmall += Ms([&] { mExportTheCodeBranch(small.fRoot->pKey(), smallRead, nullptr); });
        readLarge += Ms([&] { mExportTheCodeBranch(large.fRoot->pKey(), largeRead, nullptr); });
        hashLarge += Ms([&] { large.mExport(); });
        ++runs;
    }
    state.counters["hash_ms"] = hashLarge / runs;
    state.counters["read_back_ms"] = readLarge / runs;
    state.counters["x_hash"] = readLarge / hashLarge;
    state.counters["per_key_growth"] = (readLarge / large.fKeys) / (readSmall / 10 / small.fKeys);
}
BENCHMARK(BM_ReadBackExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadBack(benchmark::State& state) {
    TFrameworkGlobals globals;
    TCodeBranch branch(10000);
    const QString source = branch.fDir.filePath("Main.cs");
    QFile::copy(mShadowFileName(branch.fCommand), source);
    double mine = 0, base = 0;
    int runs = 0;
    for (auto _ : state) {
        mine += Ms([&] {
            TGuidCodeList list;
            list.mLoadFromFile(source);
            benchmark::DoNotOptimize(list.mCount());
        });
        base += Ms([&] {
            QFile file(source);
            file.open(QIODevice::ReadOnly);
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
            benchmark::DoNotOptimize(lines.size());
        });
        ++runs;
    }
    bench::Report(state, mine, base, runs);
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fApplication = TApplication::kNone};
}
