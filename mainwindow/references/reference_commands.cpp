// The Reference field's commands: the Reference button, the two inserts into the field and
// a file or folder dropped on it. What a reference means is in reference_syntax.cpp.

#include "framework/objects/manager.h"
#include "framework/ui/control_links.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/main_form_texts.h"
#include "mainwindow/references/reference_kinds.h"
#include "mainwindow/references/reference_texts.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/core/trim.h"
#include "platform/shell/shell_open.h"
#include "platform/vcl/application.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/dialogs.h"
#include "search/ui/find_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QRegularExpression>
#include <QTimer>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

namespace quill {

namespace {


void Inform(const char* yText) { vcl::Dialogs().MessageDlg(Text(yText), vcl::mtInformation, {vcl::mbOK}); }

// The text goes on the clipboard, which is emptied first.
void CopyToClipboard(const QString& yText) {
    vcl::TClipboard clipboard;
    clipboard.Clear();
    if (!yText.isEmpty()) clipboard.set_AsText(yText);
}

// The text after the first colon of a copy command, when the colon is not its last character.
QString CopiedText(const QString& yMainReference) {
    const qsizetype colon = yMainReference.indexOf(u':');
    return colon >= 0 && colon < yMainReference.size() - 1 ? Trim(yMainReference.mid(colon + 1)) : QString();
}

// Every "|" outside double-quoted stretches doubled, so the cut into parts gives the text back.
QString WithBarsDoubled(const QString& yText) {
    QString out;
    out.reserve(yText.size());
    bool quoted = false;
    for (QChar c : yText) {
        if (c == u'"') quoted = !quoted;
        out += c;
        if (c == u'|' && !quoted) out += c;
    }
    return out;
}

// The main reference as an absolute outline pair (primary, secondary).
std::pair<QString, QString> OutlinePair(const QString& yMainReference, const QString& yDirectory) {
    const QString primary = QDir::cleanPath(QDir(TqKTreeForm::mReferenceAsPath(yDirectory))
                                                .absoluteFilePath(TqKTreeForm::mReferenceAsPath(yMainReference)));
    const QFileInfo info(primary);
    return {primary, info.dir().filePath(info.completeBaseName() + Text(texts::kOutlineSecondaryExtension))};
}

// Line breaks and other control and format characters written out ("\n", "\x1b"), so that
// no name adds lines to the question or turns its text around.
QString Shown(const QString& yText) {
    QString out;
    for (const char32_t c : yText.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Other_Control && category != QChar::Other_Format &&
            category != QChar::Separator_Line && category != QChar::Separator_Paragraph) {
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        switch (c) {
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            out += c < 0x100 ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                             : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

// The question before the plan goes on, No being the default: a program or runnable file
// with its full path (and where its links lead) and its arguments, or an address.
bool MayOpen(const shell::TOpenPlan& yPlan) {
    QString text;
    if (yPlan.fKind == shell::TOpenPlan::kAddress) {
        text = Format(Text(texts::kOpenAddress), {Shown(yPlan.fUrl.toString())});
    } else {
        QString program = Shown(yPlan.fProgram);
        if (!yPlan.fRealPath.isEmpty()) program = Format(Text(texts::kLinkTo), {program, Shown(yPlan.fRealPath)});
        text = Format(Text(texts::kStartProgram), {program});
    }
    if (yPlan.fKind == shell::TOpenPlan::kProgram && !yPlan.fArguments.isEmpty()) {
        QStringList shown;
        for (const QString& argument : yPlan.fArguments)
            shown << (argument.isEmpty() || argument.contains(QRegularExpression(QStringLiteral("[\\s\"]")))
                          ? u'"' + Shown(argument) + u'"'
                          : Shown(argument));
        text = Format(Text(texts::kStartProgramArguments), {text, shown.join(u' ')});
    }
    return vcl::Dialogs().MessageBox(text, Text(texts::kConfirm),
                                     vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) == vcl::IDYES;
}

// The error box of a failed command.
void ShowCommandError(const QString& yMessage, const QString& yMainReference, const QString& yParameters,
                      const QString& yDirectory) {
    QString text = yMessage;
    const std::pair<const char*, const QString*> parts[] = {
        {texts::kErrorMainReference, &yMainReference},
        {texts::kErrorParameters, &yParameters},
        {texts::kErrorDirectory, &yDirectory}};
    for (const auto& [format, part] : parts)
        if (!part->isEmpty()) text = Format(Text(format), {text, *part});
    vcl::ShowError(text);
}

// Asked kinds wait for Yes, and what opens is what the question named: a link changed while
// it showed is planned and asked about again. A failure to open is told in the command's
// error box, also when the desktop's opener fails later.
void ShellOpen(const QString& yMainReference, const QString& yParameters, const QString& yDirectory) {
    const QString unquoted = QString(yMainReference).remove(u'"');
    const QString target = shell::IsUrl(unquoted) ? unquoted : TqKTreeForm::mReferenceAsPath(yMainReference);
    const QString directory = TqKTreeForm::mReferenceAsPath(yDirectory);
    shell::TOpenPlan plan = shell::PlanOpen(target, yParameters, directory);
    for (;;) {
        if (plan.fKind == shell::TOpenPlan::kNothing)
            throw Exception(Text(plan.fSearchedPath ? texts::kNoSuchProgram : texts::kNothingToOpen));
        if (!shell::IsAsked(plan)) break;
        if (!MayOpen(plan)) return;
        shell::TOpenPlan now = shell::PlanOpen(target, yParameters, directory);
        if (now == plan) break;
        plan = std::move(now);
    }
    shell::Open(plan, [yMainReference, yParameters, yDirectory](const QString& yMessage) {
        ShowCommandError(yMessage, yMainReference, yParameters, yDirectory);
    });
}

} // namespace

void TqKTreeForm::mNodeReferenceCallShellExecute() {
    if (!FpIsShowing || !FpTabList || !FpTabList->pActiveTab()) return;
    QString main, parameters, directory;
    TKTRoot::TKey* key = mSplitTheTreeNodeReference(mSelectedTreeNode(), mActiveOutlineFolder(), FpCustomBasePath,
                                                    mSettingsFileFolder(), main, parameters, directory);
    if (main.isEmpty() || !key) return;
    try {
        const int kind = mReferenceCommandKind(main, parameters);
        if (IsImageKind(kind)) return mShowTheNodeImage(key);
        switch (kind) {
        case rcShellOpen: return ShellOpen(main, parameters, directory);
        case rcOutline: {
            const auto [primary, secondary] = OutlinePair(main, directory);
            return mOpenTheOutlineFiles(primary, secondary, true);
        }
        case rcReferenceSearch: {
            // The search reads its own text: the raw reference up to its first bar.
            QString raw = key->pExternalReference->pValue();
            if (FpFindCommands) FpFindCommands->mPerformTheReferenceSearch(TVRNManager::mSnipTokenB(raw));
            return;
        }
        case rcCodeManager: return mCodeManagerCommand(main);
        case rcCopyText: return CopyToClipboard(CopiedText(main));
        case rcCopyKeyWords: return CopyToClipboard(key->pKeyWords->pValue());
        case rcCopySummary: return CopyToClipboard(key->pSummary->pValue());
        case rcCopyNotes:
            return CopyToClipboard(TEC_DLink_RichEdit::mRichEditText(qHiddenRichEditForComparison, key->pNotes->pValue()));
        default: return; // the image size limits are data of the image window
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const auto* ours = dynamic_cast<const Exception*>(&e);
        ShowCommandError(ours ? ours->Message() : QString::fromUtf8(e.what()), main, parameters, directory);
    }
}

void TqKTreeForm::qOffFocusExternalReferenceButtonPushActionExecute(TObject*) { mNodeReferenceCallShellExecute(); }

void TqKTreeForm::qInsertAbovePointerInReferenceFieldActionExecute(TObject*) {
    if (mActiveControl() != qOutlineNodeExternalReferenceEdit) return Inform(texts::kReferenceMustBeSelected);
    qOutlineNodeExternalReferenceEdit->set_SelText(Text(texts::kAbovePathInsert));
}

void TqKTreeForm::qInsertClipboardTextContentsAsCCActionExecute(TObject*) {
    if (mActiveControl() != qOutlineNodeExternalReferenceEdit) return Inform(texts::kCopyFieldMustBeSelected);
    vcl::TClipboard clipboard;
    if (!clipboard.HasText()) return Inform(texts::kClipboardHoldsNoText);
    if (!qOutlineNodeExternalReferenceEdit->Text().isEmpty()) return Inform(texts::kReferenceMustBeEmpty);
    qOutlineNodeExternalReferenceEdit->set_SelText(Text(texts::kCopyCommandPrefix) +
                                                   WithBarsDoubled(Trim(clipboard.AsText())));
}

void TqKTreeForm::WMDropFiles(const QList<QUrl>& yUrls, const QPoint& yGlobalPoint) {
    if (yUrls.size() > 1) return vcl::ShowMessage(Text(texts::kOnlyOneDrop));
    if (yUrls.isEmpty() || !yUrls.front().isLocalFile()) return;
    const QString dropped = QDir::cleanPath(yUrls.front().toLocalFile());
    if (!QFileInfo::exists(dropped)) return;
    QWidget* field = qOutlineNodeExternalReferenceEdit ? qOutlineNodeExternalReferenceEdit->Widget() : nullptr;
    if (!field || !field->isVisible() || !field->rect().contains(field->mapFromGlobal(yGlobalPoint))) return;
    if (!FpTabList || !FpTabList->pActiveTab()) return;
    TKTRoot::TKey* key = mKeyOfTreeNode(mSelectedTreeNode());
    if (!key) return;
    QString text = dropped;
    if (TKTRoot::TKey* parent = key->pRecursiveParent()) {
        QString folder = mReferenceWithTokensReplaced(parent, mActiveOutlineFolder(), FpCustomBasePath,
                                                      mSettingsFileFolder(), true);
        if (!folder.isEmpty()) {
            folder = QDir::cleanPath(folder);
            if (!folder.endsWith(u'/')) folder += u'/';
            if (dropped.size() > folder.size() && dropped.startsWith(folder))
                text = Format(Text(texts::kAboveDrop), {dropped.mid(folder.size() - 1)});
        }
    }
    if (!Trim(key->pExternalReference->pValue()).isEmpty() &&
        vcl::Dialogs().MessageBox(Text(texts::kOverwriteReference), Text(texts::kConfirm),
                                  vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_DEFBUTTON2) != vcl::IDYES)
        return;
    qOutlineNodeExternalReferenceEdit->SelectAll();
    qOutlineNodeExternalReferenceEdit->set_SelText(text);
    mShowTheNodeImage(key);
}

} // namespace quill

namespace quill {

namespace {

// Files dragged over the main window go to WMDropFiles wherever they are dropped, so no
// field control takes their names as text; other drags (nodes, tabs, text, web links) pass.
class TFileDropFilter : public QObject {
public:
    TFileDropFilter(TqKTreeForm* yForm, QWidget* yWindow) : QObject(yWindow), FForm(yForm), FWindow(yWindow) {}

    bool eventFilter(QObject* yWatched, QEvent* yEvent) override {
        const QEvent::Type type = yEvent->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        auto* widget = qobject_cast<QWidget*>(yWatched);
        auto* drop = static_cast<QDropEvent*>(yEvent);
        if (!widget || widget->window() != FWindow || !IsFileDrag(drop->mimeData())) return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            // Answered after the drop has finished, so that a message box does not hold it.
            const QList<QUrl> urls = drop->mimeData()->urls();
            const QPoint at = widget->mapToGlobal(drop->position().toPoint());
            QTimer::singleShot(0, this, [this, urls, at] { vcl::CallSafely([&] { FForm->WMDropFiles(urls, at); }); });
        }
        return true;
    }

private:
    static bool IsFileDrag(const QMimeData* yData) {
        if (!yData || !yData->hasUrls()) return false;
        const QList<QUrl> urls = yData->urls();
        return std::all_of(urls.begin(), urls.end(), [](const QUrl& yUrl) { return yUrl.isLocalFile(); });
    }
    TqKTreeForm* FForm;
    QWidget* FWindow;
};

} // namespace

void TqKTreeForm::mConnectReferenceCommands() {
    mOn<&TqKTreeForm::qOffFocusExternalReferenceButtonPushActionExecute>("qOffFocusExternalReferenceButtonPushAction");
    mOn<&TqKTreeForm::qInsertAbovePointerInReferenceFieldActionExecute>("qInsertAbovePointerInReferenceFieldAction");
    mOn<&TqKTreeForm::qInsertClipboardTextContentsAsCCActionExecute>("qInsertClipboardTextContentsAsCCAction");
    qOutlineNodeExternalReferenceSpeedButton->set_Hint(Text(texts::kReferenceButtonHint));
    Window()->setAcceptDrops(true);
    QCoreApplication::instance()->installEventFilter(new TFileDropFilter(this, Window()));
}

} // namespace quill
