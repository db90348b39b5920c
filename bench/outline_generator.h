#pragma once
// The benchmarks' outline: 100,000 keys with titles, summaries, key words and RTF notes of
// about 500 bytes, nested up to depth 12 by a depth-first random walk with a fixed seed.

#include "framework/objects/manager.h"
#include "outline/outline_model.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace quill::bench {

inline constexpr int kKeys = 100000;
inline constexpr int kMaxDepth = 12;
// The outline that shows how the cost grows: ten times the keys, notes of about 100 bytes.
inline constexpr int kMillionKeys = 1000000;
inline constexpr int kShortNoteWords = 4;

inline quint32 Next() {
    static quint32 sSeed = 12345;
    return (sSeed = sSeed * 1103515245u + 12345u) >> 16;
}

inline QString Phrase(int yWords) {
    static const char* const words[] = {"alpha", "budget", "customer", "draft", "estimate",
                                        "follow-up", "garden", "holiday", "invoice", "journal",
                                        "kitchen", "letter", "meeting", "notes", "order"};
    QStringList p;
    for (int i = 0; i < yWords; ++i) p << QString::fromLatin1(words[Next() % 15]);
    return p.join(' ');
}

// yNoteWords words per paragraph of the notes: 30 gives about 500 bytes, 4 about 100.
inline void FillKey(TKTRoot::TKey* yKey, int yNoteWords = 30) {
    yKey->pTitle->set_pValue(Phrase(4) + "|" + Phrase(2));
    yKey->pSummary->set_pValue(Phrase(10));
    yKey->pKeyWords->set_pValue(Phrase(3));
    yKey->pNotes->set_pValue("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 " +
                             Phrase(yNoteWords) + "\\par\r\n" + Phrase(yNoteWords) + "\\par\r\n}");
}

// A new key goes below the last one, beside it or further up: yKeys - 1 keys below yTop.
inline void GenerateBranch(TKTRoot::TKey* yTop, int yKeys, int yNoteWords = 30) {
    std::vector<TKTRoot::TKey*> path{yTop};
    for (int i = 1; i < yKeys; ++i) {
        const quint32 r = Next() % 10;
        if (r < 4 && int(path.size()) < kMaxDepth && path.back()->Count() > 0)
            path.push_back(path.back()->GetpItem(path.back()->Count() - 1));
        else if (r > 7 && path.size() > 1)
            path.pop_back();
        FillKey(path.back()->mAddItem(), yNoteWords);
    }
}

// An outline of yKeys keys, the top key included.
inline std::unique_ptr<TKTRoot> Generate(int yKeys = kKeys, int yNoteWords = 30) {
    auto root = std::make_unique<TKTRoot>();
    TLoadingBracket loading;
    mInTransaction([&] { GenerateBranch(root->pKey(), yKeys, yNoteWords); });
    return root;
}

} // namespace quill::bench
