/*
 * Checks the order of the program's start by running RunProgramEntry on services that do no real
 * work. The services append a word for their steps to one list and answer from fields set
 * beforehand. Comparing the whole list with the exit code shows both what ran and what was left
 * out after a failure. A separate test checks the form of the program's identifier.
 */
#include "platform/core/exceptions.h"
#include "startup/program_entry.h"
#include "tests/support/qt_printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quill;

namespace {

// Services that note each step and answer as the test sets them up.
struct TScriptedServices : TStartupServices {
    bool fRunning = false;
    QStringList fLost;
    QStringList fPending;
    QString fInstallError;
    bool fInstallRaises = false;
    // The record that is compared. Asking for the lost or pending parameters adds nothing to it,
    // so the order of those two questions is not checked.
    QStringList fSteps;

    // The comma operator adds the step first and then returns the flag; the loop step below does
    // the same with 0.
    bool mIsAlreadyRunning() override { return fSteps << "guard", fRunning; }
    QStringList mLostParameters() override { return fLost; }
    QStringList mPendingParameters() override { return fPending; }
    // An empty list leaves nothing between the words, which is why one expected step has two
    // spaces in "told lost  pending c.tqOutline".
    void mReportHandOver() override { fSteps << "told lost " + fLost.join(',') + " pending " + fPending.join(','); }
    QString mInstall2AsNecessary() override {
        fSteps << "install";
        // The argument takes the place of %s, so what() ends in "/x" within quotes, as the last
        // case expects.
        if (fInstallRaises) throw Exception("Error: Unable to create the needed directory - \"%s\"", {"/x"});
        return fInstallError;
    }
    void mShowTerminatingMessage(const QString& y) override { fSteps << "box " + y; }
    void mBuildSpashForm() override { fSteps << "splash"; }
    void mCreateForms() override { fSteps << "forms"; }
    int mRunMessageLoop() override { return fSteps << "loop", 0; }
    void mFreeInstall() override { fSteps << "free install"; }
    void mShowException(const std::exception& y) override { fSteps << QString("error ") + y.what(); }
};

} // namespace

TEST(ProgramEntryTest, StepsRunInOrderAndEveryFailureEndsWithOne) {
    // A second start ends after the guard, with a report only if files were lost or are pending.
    // Lost files make the exit code 1, while pending ones alone leave it 0. An install error shows
    // the box and still frees the install; an exception is reported, and no free step follows it.
    const struct {
        const char* name;
        bool running;
        QStringList lost;
        QStringList pending;
        QString installError;
        bool installRaises;
        int exitCode;
        QStringList steps;
    } cases[] = {
        {"first start", false, {}, {}, {}, false, 0, {"guard", "install", "splash", "forms", "loop", "free install"}},
        {"handed over", true, {}, {}, {}, false, 0, {"guard"}},
        {"files lost", true, {"a.tqOutline", "b.tqOutline"}, {}, {}, false, 1,
         {"guard", "told lost a.tqOutline,b.tqOutline pending "}},
        {"handed over unanswered", true, {}, {"c.tqOutline"}, {}, false, 0, {"guard", "told lost  pending c.tqOutline"}},
        {"some lost after some unanswered", true, {"e.tqOutline"}, {"d.tqOutline"}, {}, false, 1,
         {"guard", "told lost e.tqOutline pending d.tqOutline"}},
        {"first run cancelled", false, {}, {}, "Quillmar Outline cancelled by user.", false, 1,
         {"guard", "install", "box Quillmar Outline cancelled by user.", "free install"}},
        {"folder not made", false, {}, {}, {}, true, 1,
         {"guard", "install", "error Error: Unable to create the needed directory - \"/x\""}},
    };
    // Each case gets new services, so its record starts empty.
    for (const auto& c : cases) {
        TScriptedServices services;
        services.fRunning = c.running;
        services.fLost = c.lost;
        services.fPending = c.pending;
        services.fInstallError = c.installError;
        services.fInstallRaises = c.installRaises;
        EXPECT_EQ(RunProgramEntry(services), c.exitCode) << c.name;
        EXPECT_EQ(services.fSteps, c.steps) << c.name;
    }
}

TEST(ProgramEntryTest, TheIdentifierIsABracedUpperCaseGuid) {
    const QString id = QString::fromLatin1(cProgramIdentifier);
    // The anchors make the pattern cover the whole text: 32 digits, four hyphens and two braces,
    // 38 characters in all. A lower-case letter fails it.
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$").match(id).hasMatch()) << id.toStdString();
}
