// A full find step over an outline of 20,000 keys holding about 100 MB of RTF notes (about
// 5 KB each, written the way a rich-edit control writes them), shown offscreen through
// "MainDisplay": a word found nowhere (caseless, wrap-around, the find dialog's defaults)
// and a regular expression found nowhere (Match Case). Each step starts at the top node and
// walks every field of every node back to it. Beside each, in the same run, the floor: the
// same pattern through the same matcher over the same texts held in memory ("x_floor"), and
// for the word a memmem-style scan of them with QStringMatcher ("x_scan"). "first_ms" is the
// first step of the process, before any notes text is made, beside "make_texts_ms" (making
// them again from the values) and "fresh_memory_ms" (taking and touching as much fresh
// memory as they hold); "cache_MB" the notes text the outline keeps for the search, beside
// "notes_MB", the RTF it was made from (UTF-16, as held).

#include "bench/bench_main.h"
#include "bench/baselines.h"
#include "bench/measure.h"
#include "bench/outline_generator.h"
#include "bench/shown_outline.h"
#include "framework/colors/color_schemes.h"
#include "framework/objects/properties.h"
#include "framework/ui/display_links.h"
#include "outline/ui/outline_display.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/tree_view.h"
#include "platform/rtf/rtf.h"
#include "search/ui/search_engine.h"

#include <QApplication>
#include <QStringMatcher>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace quill;
using namespace quill::bench;
using TKey = TKTRoot::TKey;

namespace {

constexpr int kSearchKeys = 20000;
constexpr int kNoteBytes = 5000;
const QString kWord = QStringLiteral("Zephyrine");
const QString kRegex = QStringLiteral("[Ii]nvoice-[0-9]{4}\\b");

// A note as a rich-edit control writes it: font and colour tables, plain and bulleted
// paragraphs, bold and coloured runs, tabs and accented letters.
QString Note() {
    QString note = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n");
    while (note.size() < kNoteBytes) {
        note += Next() % 5 == 0 ? QStringLiteral("\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
                                                 "{\\pntxtb\\'B7}}\\fi-360\\li720\\sa200\\f0\\fs22 ")
                                : QStringLiteral("\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 ");
        for (int i = 0; i < 6; ++i) {
            const quint32 r = Next() % 10;
            note += r == 0 ? QStringLiteral("\\b ") : r == 1 ? QStringLiteral("\\b0 ") : r == 2 ? QStringLiteral("\\cf1 ")
                    : r == 3 ? QStringLiteral("caf\\'e9 \\tab ") : QString();
            note += Phrase(8) + QLatin1Char(' ');
        }
        note += QStringLiteral("\\par\r\n");
    }
    return note + QStringLiteral("}\r\n");
}

std::unique_ptr<TKTRoot> SearchOutline() {
    auto root = std::make_unique<TKTRoot>();
    TLoadingBracket loading;
    mInTransaction([&] {
        GenerateBranch(root->pKey(), kSearchKeys);
        std::vector<TKey*> stack{root->pKey()};
        while (!stack.empty()) {
            TKey* k = stack.back();
            stack.pop_back();
            k->pNotes->set_pValue(Note());
            for (int i = 0; i < k->Count(); ++i) stack.push_back(k->GetpItem(i));
        }
    });
    return root;
}

// Every notes property of the outline, in pre-order.
std::vector<TEP_richedit*> AllNotes(TKTRoot* yRoot) {
    std::vector<TEP_richedit*> notes;
    std::vector<TKey*> stack{yRoot->pKey()};
    while (!stack.empty()) {
        TKey* k = stack.back();
        stack.pop_back();
        notes.push_back(k->pNotes());
        for (int i = k->Count(); i-- > 0;) stack.push_back(k->GetpItem(i));
    }
    return notes;
}

// The outline shown offscreen, the top node selected and the tree focused.
struct TSearchWindow {
    std::unique_ptr<TKTRoot> fRoot = SearchOutline();
    TShownOutline fShown{fRoot.get()};
    vcl::TTreeView* fTree = fShown.fTree;
    vcl::TPageControl* fPages = fShown.fPages;
    vcl::TScriptedDialogService fDialogs;
    double fFirstMs = 0;

    TSearchWindow() {
        fShown.fPanel.SetBounds(0, 0, 900, 600);
        fShown.fPanel.Widget()->show();
        QApplication::processEvents();
        if (fTree->Items().Count() != kSearchKeys + 1) std::abort();
        fFirstMs = Ms([&] { mStep(kWord, false); });
    }
    // A new request from the top node, its first step: a full pass when nothing matches.
    void mStep(const QString& yText, bool yRegex) {
        fTree->set_Selected(fTree->Items().GetFirstNode()->getFirstChild());
        fTree->SetFocus();
        auto request = TSearchPattern::Create(yText, true, false, yRegex, true, true, yRegex, ssJustTheFile, nullptr,
                                              fTree, fPages, false);
        fDialogs.mAsked.clear();
        request->mFindTheNextOccurance(false, nullptr, fTree, fPages, false);
        if (fDialogs.mAsked.size() != 1 || !fDialogs.mAsked[0].Text.startsWith("Search completed")) std::abort();
    }
    // The texts the walk searches, held in memory: every field of every node.
    std::vector<QString> mTexts() const {
        std::vector<QString> texts;
        for (vcl::TTreeNode* n = fTree->Items().GetFirstNode(); n; n = n->GetNext()) {
            TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(n);
            QString text;
            for (int i = 0; link && i < link->mChildCount(); ++i)
                if (mFieldTextOfLink(dynamic_cast<TEC_DLink*>(link->mChild(i)), text) && !text.isEmpty())
                    texts.push_back(text);
        }
        return texts;
    }
};

// Made by the first benchmark, freed before the application.
std::unique_ptr<TSearchWindow> gShown;

TSearchWindow& Shown() {
    if (!gShown) gShown = std::make_unique<TSearchWindow>();
    return *gShown;
}

void Memory(benchmark::State& yState, TSearchWindow& yShown) {
    double cache = 0, notes = 0;
    for (TEP_richedit* n : AllNotes(yShown.fRoot.get())) {
        cache += double(n->mControlTextBytes());
        notes += 2.0 * double(n->pValue().size());
    }
    yState.counters["cache_MB"] = cache / 1e6;
    yState.counters["notes_MB"] = notes / 1e6;
}

// Taking as much fresh memory as the kept texts hold, in pieces of a text's size: what the
// first step pays beside making the texts.
double FreshMemoryMs(TSearchWindow& yShown) {
    const std::vector<TEP_richedit*> notes = AllNotes(yShown.fRoot.get());
    std::vector<std::unique_ptr<char[]>> pieces;
    const double ms = Ms([&] {
        for (TEP_richedit* n : notes) {
            const auto bytes = std::size_t(n->mControlTextBytes());
            pieces.push_back(std::make_unique<char[]>(bytes));
            std::memset(pieces.back().get(), 1, bytes);
        }
    });
    benchmark::DoNotOptimize(pieces.data());
    return ms;
}

// The step against the matcher over the held texts; yScan, when given, is a further floor.
void StepAgainstFloor(benchmark::State& yState, const QString& yText, bool yRegex,
                      const std::function<void(const std::vector<QString>&)>& yScan) {
    TSearchWindow& shown = Shown();
    const std::vector<QString> texts = shown.mTexts();
    const TSearchMatcher matcher(yText, yRegex, yRegex, false);
    double mine = 0, floor = 0, scan = 0;
    int runs = 0;
    for (auto _ : yState) {
        floor += Ms([&] {
            int found = 0;
            for (const QString& t : texts)
                matcher.mForEachMatch(t, [&](int, int) {
                    ++found;
                    return false;
                });
            if (found) std::abort();
        });
        if (yScan) scan += Ms([&] { yScan(texts); });
        const double ms = Ms([&] { shown.mStep(yText, yRegex); });
        yState.SetIterationTime(ms / 1000);
        mine += ms;
        ++runs;
    }
    yState.counters["floor_ms"] = floor / runs;
    yState.counters["x_floor"] = mine / floor;
    if (yScan) {
        yState.counters["scan_ms"] = scan / runs;
        yState.counters["x_scan"] = mine / scan;
    }
    Memory(yState, shown);
}

void BM_WordFoundNowhere(benchmark::State& yState) {
    TSearchWindow& shown = Shown();
    yState.counters["first_ms"] = shown.fFirstMs;
    // What making the notes text alone costs, once more from the values, in memory already
    // taken; and what taking fresh memory for them costs.
    yState.counters["make_texts_ms"] = Ms([&] {
        for (TEP_richedit* n : AllNotes(shown.fRoot.get())) benchmark::DoNotOptimize(rtf::ControlText(n->pValue()));
    });
    yState.counters["fresh_memory_ms"] = FreshMemoryMs(shown);
    const QStringMatcher word(kWord, Qt::CaseInsensitive);
    StepAgainstFloor(yState, kWord, false, [&](const std::vector<QString>& yTexts) {
        for (const QString& t : yTexts)
            if (word.indexIn(t) >= 0) std::abort();
    });
}

void BM_RegexFoundNowhere(benchmark::State& yState) { StepAgainstFloor(yState, kRegex, true, nullptr); }

} // namespace

BENCHMARK(BM_WordFoundNowhere)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RegexFoundNowhere)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

quill::bench::TBenchMain quill::bench::BenchMain() {
    return {.fFrameworkGlobals = true, .fAfterRun = [] { gShown.reset(); }};
}
