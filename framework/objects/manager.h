#pragma once
// The framework manager: the change list, the loading counter and the few controls of
// the main window the framework needs. One instance, gVRNManager, created explicitly.

#include "framework/objects/date_time.h"
#include "framework/objects/transactions.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QObject;
class QIODevice;

namespace quill {

namespace vcl {
class TRichEdit;
class TPopupMenu;
class TPageControl;
class TTabSheet;
class TWinControl;
} // namespace vcl

namespace xml {
class TXMLDocument;
class TXMLNode;
class TXMLStreamNode;
} // namespace xml

class TVRNManager {
public:
    TVRNManager();
    ~TVRNManager();

    TPartialChangeList* pPartialChangeList() const { return FpPartialChangeList.get(); }
    void set_pPartialChangeList(std::unique_ptr<TPartialChangeList> y) {
        FpPartialChangeList = std::move(y);
    }
    vcl::TRichEdit* pHiddenTRichEdit() const { return FpHiddenTRichEdit; }
    void set_pHiddenTRichEdit(vcl::TRichEdit* y) { FpHiddenTRichEdit = y; }
    bool pShowSubTitles() const { return FpShowSubTitles; }
    void set_pShowSubTitles(bool y) { FpShowSubTitles = y; }
    vcl::TRichEdit* pHiddenTRichEditForExport() const { return FpHiddenTRichEditForExport; }
    void set_pHiddenTRichEditForExport(vcl::TRichEdit* y) { FpHiddenTRichEditForExport = y; }
    vcl::TPopupMenu* pRichEditPopupMenu() const { return FpRichEditPopupMenu; }
    void set_pRichEditPopupMenu(vcl::TPopupMenu* y) { FpRichEditPopupMenu = y; }
    vcl::TPageControl* pGroupingPageControl() const { return FpGroupingPageControl; }
    void set_pGroupingPageControl(vcl::TPageControl* y) { FpGroupingPageControl = y; }

    void mIncreaseTransactionCounter();
    void mDecreaseTransactionCounter();
    bool mIsWithinTransaction() const;
    bool mIsLocked() const;
    bool mIsNotLocked() const { return !mIsLocked(); }

    void mIncreaseLoadingCounter() { ++FpIsLoadingCounter; }
    void mDecreaseLoadingCounter() { --FpIsLoadingCounter; }
    bool mIsCurrentlyLoading() const { return FpIsLoadingCounter > 0; }

    bool pOKToCommit() const { return FpPartialChangeList && FpPartialChangeList->pOKToCommit(); }
    void set_pOKToCommit(bool y) {
        if (FpPartialChangeList) FpPartialChangeList->set_pOKToCommit(y);
    }

    // Records a plain assignment whose finish method does the work.
    void mPrepareForSimpleFinishMethodPrimary(TObject* yHoldingObject,
                                              const TEP_FinishChange& yFinishMethod);

    // Manager utilities
    // The friendly form of a moment ("today at 9:05 am", "May 7, 2012"); empty for 0 or less.
    static QString mMyDateTimeFormat(TDateTime yInputDateTime);
    static QString mMyDateTimeFormat(TDateTime yInputDateTime, TDateTime yNow);
    // Cuts the first bar-separated part off vInput ("||" is a literal bar, quotes protect).
    static QString mSnipTokenB(QString& vInput);
    // Moves an existing file to the trash; false when it does not exist or did not go.
    static bool mFileDeleteToRecycleBin(const QString& yFileName);
    static int mInRangeOrDefault(int yTestInt, int yLowerBound, int yUpperBound, int yDefault);
    static QString mChangeEndOfLineMarker(const QString& yInput);
    // Control lookups on the Qt object tree; names compare without regard to case and
    // only widgets (windowed controls) are found or searched.
    static QObject* mFindChildWinControl(QObject* yWinControl, const QString& yName);
    static QObject* mFindFocusedChildWinControl(QObject* yWinControl);
    static QObject* mFindWinControlByName(QObject* yWinControl, const QString& yName);
    // True when the trimmed yText begins with the trimmed yPrefix (without regard to case);
    // wRest is what follows the prefix, empty when false.
    static bool mStripPrefix(const QString& yPrefix, const QString& yText, QString& wRest);
    // Field pages on the controls (defined in quill_framework_ui). Names compare without
    // regard to case; only windowed controls are searched.
    // The control itself when it is a tab sheet, else the nearest tab sheet above it.
    static vcl::TTabSheet* mFindTabSheet(vcl::TWinControl* yWinControl);
    // The first windowed control of that name on the pages, in page order.
    static vcl::TWinControl* mFindWinControlInPages(vcl::TPageControl* yPageControl,
                                                    const QString& yName);
    // The container of a field page: the control of that name on the pages, else a new
    // page holding a scroll box of that name (with the header as a large label). The
    // page's tab is hidden either way. Nil without a page control.
    static vcl::TWinControl* mAddTabSheetAsNecessary(vcl::TPageControl* yPageControl,
                                                     const QString& yWinControlName,
                                                     const QString& yTabSheetHeader);

    // XML documents
    // A new empty document: version "1.0", standalone "yes", indented when asked.
    static std::unique_ptr<xml::TXMLDocument> mBuildNewXMLDoc(bool yIndent);
    // Sets the attribute only when yBuild is true.
    static void mAddXMLPropertyNameValuePM(xml::TXMLNode yParent, const QString& yName,
                                           bool yBuild, const QString& yValue);
    static void mAddXMLPropertyNameValue(xml::TXMLNode yParent, const QString& yName,
                                         const QString& yValue);
    // Writes the document, compressed or as plain text; with yTwoStep under the name
    // with "Temp" appended first, which then replaces the file in one step. Only regular
    // files are written, never through a link; with yFollowLink a link to a regular file
    // has its target replaced. Raises nothing: the empty text on success, else the error
    // text.
    static QString mSaveXMLWithOptionsB(const xml::TXMLDocument& yXMLDoc,
                                        const QString& yFileName, bool yCompress,
                                        bool yTwoStep, bool yFollowLink = true);
    // A document's file content written straight from yBuild, which adds the document
    // element under the node it is given, without a document tree: the text
    // mSaveXMLWithOptionsB would write for the same elements, compressed or plain.
    static QByteArray mStreamXMLDoc(bool yIndent, bool yCompress,
                                    const std::function<void(xml::TXMLStreamNode)>& yBuild);
    // Writes content made by mStreamXMLDoc as mSaveXMLWithOptionsB writes a document.
    static QString mSaveXMLTextWithOptions(const QByteArray& yData, const QString& yFileName, bool yTwoStep,
                                           bool yFollowLink = true);
    // The document's XML text, zlib-compressed at level 9, into a new or truncated file;
    // the error text, empty on success.
    static QString mSaveAndCompress(const xml::TXMLDocument& yXMLDoc, const QString& yFileName);
    // The parsed document; nothing when the file is missing, is no regular file or cannot
    // be read, inflated or parsed, and then wError, when given, receives the reason.
    // Raises nothing.
    static std::unique_ptr<xml::TXMLDocument> mOpenXMLDoc(const QString& yXMLFileName,
                                                          QString* wError = nullptr);
    // The stream's whole content from its start, inflated unless it begins with "<?xml";
    // nothing when it cannot be rewound, read or inflated.
    static std::optional<QByteArray> mDecompressStreamToMemoryStream(QIODevice& yInputStream);
    // The file exists and is read-only.
    static bool mCheckForReadOnlyB(const QString& yFileName);

private:
    std::unique_ptr<TPartialChangeList> FpPartialChangeList;
    vcl::TRichEdit* FpHiddenTRichEdit = nullptr;
    bool FpShowSubTitles = false;
    int FpIsLoadingCounter = 0;
    vcl::TRichEdit* FpHiddenTRichEditForExport = nullptr;
    vcl::TPopupMenu* FpRichEditPopupMenu = nullptr;
    vcl::TPageControl* FpGroupingPageControl = nullptr;
};

// Created by the program entry and by test fixtures, never by static initialisation.
extern TVRNManager* gVRNManager;

// Runs yWork inside a transaction bracket: when an exception passes, the transaction is
// marked for rollback, the bracket is closed and the exception continues.
template <class F> void mInTransaction(F&& yWork) {
    gVRNManager->mIncreaseTransactionCounter();
    try {
        yWork();
    } catch (...) {
        gVRNManager->set_pOKToCommit(false);
        gVRNManager->mDecreaseTransactionCounter();
        throw;
    }
    gVRNManager->mDecreaseTransactionCounter();
}

// Keeps the loading counter raised for its lifetime.
class TLoadingBracket {
public:
    TLoadingBracket() { gVRNManager->mIncreaseLoadingCounter(); }
    ~TLoadingBracket() { gVRNManager->mDecreaseLoadingCounter(); }
    TLoadingBracket(const TLoadingBracket&) = delete;
    TLoadingBracket& operator=(const TLoadingBracket&) = delete;
};

} // namespace quill
