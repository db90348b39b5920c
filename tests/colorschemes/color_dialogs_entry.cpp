// A small program that opens the colour dialogs on sample values, for a person to try them
// before the main window offers them: the scheme dialog on the schemes defined in code plus
// the scheme files named on the command line, or with "--node" the node colours dialog.
// Prints what came back.

#include "colorschemes/ui/color_scheme_dialog.h"
#include "colorschemes/ui/node_styles_dialog.h"
#include "framework/links/framework_globals.h"

#include <QApplication>
#include <QTextStream>
#include <memory>

using namespace quill;

namespace {

// Shows one modal dialog on sample data and writes its outcome to standard output. main sets up Qt
// and the framework globals, then passes control to one of two runners, chosen by the arguments.
// Both runners print through a single static stream, which main flushes before it returns. The
// scheme runner works on the shared gColorSchemeList, while the node runner keeps its values in
// the dialog itself.
QTextStream& Out() {
    static QTextStream sOut(stdout);
    return sOut;
}

void PrintList(TColorSchemeList& yList) {
    for (int i = 0; i < yList.Count(); ++i)
        Out() << (i == yList.pDefaultIndex() ? "* " : "  ") << yList.Items(i)->pColorSchemeName() << "\n";
}

int RunSchemeDialog(const QStringList& yFiles) {
    gColorSchemeList->mRetrieveTheColorSchemeByIndex(0);
    for (const QString& file : yFiles)
        Out() << file << ": "
              << TColorSchemeTransfer::mImportMessage(
                     TqColorSchemeDialog::mImportOneColorScheme(gColorSchemeList, file, false), file)
              << "\n";
    TqColorSchemeDialog dialog;
    // The dialog edits its own copy of the list, so Cancel needs no undo: gColorSchemeList changes
    // after OK, when the copy is brought back.
    dialog.pSchemeList()->mAssignFrom(gColorSchemeList);
    dialog.set_pOriginalActiveScheme(gColorSchemeList->Items(0));
    dialog.mInitialize();
    if (dialog.ShowModal() != vcl::mrOk) {
        Out() << "Cancel\n";
        return 0;
    }
    // Copies back when the two lists differ; an OK without edits leaves the shared list as it was.
    if (!gColorSchemeList->mIsTheSameAs(dialog.pSchemeList()))
        gColorSchemeList->mReturnInformationFrom(dialog.pSchemeList());
    Out() << "OK, chosen: " << (dialog.pActiveScheme() ? dialog.pActiveScheme()->pColorSchemeName() : "none")
          << "\n";
    PrintList(*gColorSchemeList);
    return 0;
}

int RunNodeDialog() {
    TqVRNColorStylesDialog dialog;
    // The two portions start differently, the first with a custom red node colour and the second
    // with a custom italic descendant style.
    dialog.set_p1stNodeColor(clRed);
    dialog.set_p1stUseCustomNodeColor(true);
    dialog.set_p2ndDescStyle({fsItalic});
    dialog.set_p2ndUseCustomDescStyle(true);
    if (dialog.ShowModal() != vcl::mrOk) {
        Out() << "closed\n";
        return 0;
    }
    for (const TNodeTextPortion p : {ntp1st, ntp2nd}) {
        const TPortionColorsStyles& v = dialog.pPortion(p);
        Out() << (p == ntp1st ? "1st" : "2nd") << ": node colour " << ColorToString(v.fNodeColor)
              << (v.fUseCustomNodeColor ? " custom" : "") << (v.fUseNodeColorForDesc ? " for desc" : "")
              << ", desc colour " << ColorToString(v.fDescColor) << (v.fUseCustomDescColor ? " custom" : "")
              << ", node style " << FontStylesToInt(v.fNodeStyle) << (v.fUseCustomNodeStyle ? " custom" : "")
              << (v.fUseNodeStyleForDesc ? " for desc" : "") << ", desc style " << FontStylesToInt(v.fDescStyle)
              << (v.fUseCustomDescStyle ? " custom" : "") << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quill::TFrameworkGlobals globals;
    QStringList arguments = app.arguments().mid(1);
    // removeAll returns how many it took out, so the switch may stand anywhere among the
    // arguments. File names given along with it are ignored.
    const bool node = arguments.removeAll(QStringLiteral("--node")) > 0;
    const int result = node ? RunNodeDialog() : RunSchemeDialog(arguments);
    Out().flush();
    return result;
}
