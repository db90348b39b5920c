#pragma once
// GUIDs numbered 1, 2, 3 ... for the code manager's tests, and an outline to export.

#include "mainwindow/code_manager/code_sections.h"
#include "mainwindow/code_manager/guid_code_list.h"
#include "outline/outline_model.h"
#include "tests/support/manager_fixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace quill::testing {

inline int gNextTestGuid = 1;
inline QUuid NumberedGuid() {
    return QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(gNextTestGuid++, 12, 10, QLatin1Char('0')));
}
// The registry text of GUID number n.
inline QString GuidText(int n) {
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}
// Lines joined, each followed by CR LF.
inline QString Lines(std::initializer_list<QString> yLines) {
    QString text;
    for (const QString& line : yLines) text += line + QLatin1String("\r\n");
    return text;
}

// Notes as rich text, whose plain text has no final line break.
inline QString Rtf(QString yPlain) {
    yPlain.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}").replace("\r\n", "\\par ");
    return "{\\rtf1\\ansi " + yPlain + "}";
}

// The notes of a key and of every key below it.
inline std::vector<QString> AllNotes(TKTRoot::TKey* yKey) {
    std::vector<QString> all;
    std::vector<TKTRoot::TKey*> stack{yKey};
    while (!stack.empty()) {
        TKTRoot::TKey* key = stack.back();
        stack.pop_back();
        all.push_back(key->pNotes->pValue());
        for (int i = 0; i < key->Count(); ++i) stack.push_back(key->GetpItem(i));
    }
    return all;
}

class NumberedGuids {
public:
    NumberedGuids() : FPrevious(SetCodeGuidMaker(&NumberedGuid)) { gNextTestGuid = 1; }
    ~NumberedGuids() { SetCodeGuidMaker(FPrevious); }

private:
    TGuidMaker FPrevious;
};

// Answers the import questions from a list and records them.
class ScriptedImportQuestions : public TCodeImportQuestions {
public:
    std::vector<bool> fAnswers;
    QStringList fLong;
    QStringList fAsked;
    QStringList fUnplaced;
    void mShowLongQuestion(const QString& yText) override { fLong.append(yText); }
    void mShowUnplacedMarkers(const QString& yText) override { fUnplaced.append(yText); }
    bool mCopyChanges(const QString& yQuestion) override {
        fAsked.append(yQuestion);
        return fAsked.size() <= qsizetype(fAnswers.size()) && fAnswers[size_t(fAsked.size() - 1)];
    }
};

class CodeOutlineFixture : public ManagerFixture {
protected:
    std::unique_ptr<TKTRoot> root;
    TKTRoot::TKey* top = nullptr;
    NumberedGuids guids;
    void SetUp() override {
        ManagerFixture::SetUp();
        root = std::make_unique<TKTRoot>();
        top = root->pKey();
    }
    void TearDown() override {
        root.reset();
        ManagerFixture::TearDown();
    }
    static TKTRoot::TKey* mAdd(TKTRoot::TKey* yParent, const QString& yNotes, const QString& ySummary = {}) {
        TKTRoot::TKey* key = yParent->mAddItem();
        key->pNotes->set_pValue(yNotes);
        key->pSummary->set_pValue(ySummary);
        return key;
    }
};

} // namespace quill::testing
