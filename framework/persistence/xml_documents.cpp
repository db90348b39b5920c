// The document operations of the framework manager and the envelope of document files.

#include "framework/persistence/xml_documents.h"

#include "framework/helpers/class_methods.h"
#include "framework/objects/framework_texts.h"
#include "framework/objects/manager.h"
#include "framework/persistence/document_files.h"
#include "platform/core/exceptions.h"
#include "platform/core/format.h"
#include "platform/xml/zlib_streams.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <new>

namespace quill {

namespace {


// Runs yWrite, which returns an error text, and turns anything it raises into one.
template <class F> QString mErrorTextOf(F&& yWrite) {
    try {
        return yWrite();
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return Text(texts::kOutOfMemory);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

constexpr int kCompressionLevel = 9;

// The file's content: the document's text, deflated piece by piece when asked (the whole
// text is then never held).
template <class Write> QByteArray DocumentBytes(bool yCompress, Write&& yWriteText) {
    if (!yCompress) return yWriteText(std::function<void(QByteArrayView)>());
    xml::TDeflater deflater(kCompressionLevel);
    yWriteText([&](QByteArrayView yPiece) { deflater.Write(yPiece); });
    return deflater.Finish();
}

QByteArray DocumentBytes(const xml::TXMLDocument& yXMLDoc, bool yCompress) {
    return DocumentBytes(yCompress, [&](const std::function<void(QByteArrayView)>& yWrite) {
        if (!yWrite) return yXMLDoc.SaveToXML();
        yXMLDoc.SaveToXML(yWrite);
        return QByteArray();
    });
}

using TBytes = std::function<QByteArray()>;

// A two-step write goes to a fresh, synced temporary file.
QString mWriteDocument(const TBytes& yBytes, const QString& yFileName, bool yTwoStep) {
    return DocumentFiles().WriteFile(yFileName, yBytes(), yTwoStep, yTwoStep);
}

QString SaveWithOptions(const TBytes& yBytes, const QString& yFileName, bool yTwoStep, bool yFollowLink);

} // namespace

QString mDocumentTimeStamp(const QDateTime& yStamp) {
    const QTime t = yStamp.time();
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QLocale().toString(yStamp.date(), QLocale::LongFormat) +
           QStringLiteral(" %1:%2:%3.%4 %5")
               .arg(hour)
               .arg(t.minute(), 2, 10, QLatin1Char('0'))
               .arg(t.second(), 2, 10, QLatin1Char('0'))
               .arg(t.msec(), 3, 10, QLatin1Char('0'))
               .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString mGuidToRegistryText(const QUuid& yGuid) {
    return yGuid.toString(QUuid::WithBraces).toUpper();
}

std::unique_ptr<xml::TXMLDocument> TVRNManager::mBuildNewXMLDoc(bool yIndent) {
    auto doc = std::make_unique<xml::TXMLDocument>();
    doc->set_pVersion(QStringLiteral("1.0"));
    doc->set_pStandalone(QStringLiteral("yes"));
    doc->set_pIndent(yIndent);
    return doc;
}

void TVRNManager::mAddXMLPropertyNameValuePM(xml::TXMLNode yParent, const QString& yName,
                                             bool yBuild, const QString& yValue) {
    if (yBuild) yParent.SetAttribute(yName, yValue);
}

void TVRNManager::mAddXMLPropertyNameValue(xml::TXMLNode yParent, const QString& yName,
                                           const QString& yValue) {
    yParent.SetAttribute(yName, yValue);
}

// The two-step write never leaves a moment without a complete file: the new text is
// written and synced under the temporary name, then renamed over the old file, and the
// folder is synced. A write that fails before the rename removes its temporary file, so
// nothing is left behind; a failed folder sync is the write's error. With yFollowLink a
// symbolic link to a regular file, or to nothing, stays: the temporary lies beside its
// target and replaces (or becomes) the target. Any other link is replaced, and nothing is
// written through one; a named pipe, device or socket under the name is refused.
QString TVRNManager::mSaveXMLWithOptionsB(const xml::TXMLDocument& yXMLDoc,
                                          const QString& yFileName, bool yCompress,
                                          bool yTwoStep, bool yFollowLink) {
    return SaveWithOptions([&] { return DocumentBytes(yXMLDoc, yCompress); }, yFileName, yTwoStep, yFollowLink);
}

QByteArray TVRNManager::mStreamXMLDoc(bool yIndent, bool yCompress,
                                      const std::function<void(xml::TXMLStreamNode)>& yBuild) {
    const std::unique_ptr<xml::TXMLDocument> envelope = mBuildNewXMLDoc(yIndent);
    return DocumentBytes(yCompress, [&](const std::function<void(QByteArrayView)>& yWrite) {
        xml::TXMLStreamWriter writer(envelope->pVersion(), envelope->pStandalone(), envelope->pIndent(), yWrite);
        yBuild(writer.Document());
        return writer.Finish();
    });
}

QString TVRNManager::mSaveXMLTextWithOptions(const QByteArray& yData, const QString& yFileName, bool yTwoStep,
                                             bool yFollowLink) {
    return SaveWithOptions([&] { return yData; }, yFileName, yTwoStep, yFollowLink);
}

namespace {

QString SaveWithOptions(const TBytes& yBytes, const QString& yFileName, bool yTwoStep, bool yFollowLink) {
    if (!yTwoStep) return mErrorTextOf([&] { return mWriteDocument(yBytes, yFileName, false); });
    TDocumentFiles& files = DocumentFiles();
    const QString name = yFollowLink ? mLinkTarget(yFileName) : yFileName;
    const QString target = TKQClassMethods::mAddSuffix(name, true);
    if (QString special = mSpecialFileError(name); !special.isEmpty()) return special;
    const bool replacesALink = mIsLink(name);
    bool renamed = false;
    const QString error = mErrorTextOf([&] {
        const QString written = mWriteDocument(yBytes, target, true);
        if (!written.isEmpty()) return written;
        if (!replacesALink && files.Exists(name) && files.IsReadOnly(name))
            return Format(Text(texts::kCouldNotBeDeleted), {name});
        if (!files.Rename(target, name))
            return Format(Text(texts::kCouldNotBeRenamed), {target, name});
        renamed = true;
        return files.SyncFolder(QFileInfo(name).absolutePath());
    });
    if (!error.isEmpty() && !renamed) files.Remove(target);
    return error;
}

} // namespace

QString TVRNManager::mSaveAndCompress(const xml::TXMLDocument& yXMLDoc,
                                      const QString& yFileName) {
    return mErrorTextOf([&] { return mWriteDocument([&] { return DocumentBytes(yXMLDoc, true); }, yFileName, false); });
}

std::unique_ptr<xml::TXMLDocument> TVRNManager::mOpenXMLDoc(const QString& yXMLFileName, QString* wError) {
    std::unique_ptr<xml::TXMLDocument> doc;
    const QString error = mErrorTextOf([&] {
        QByteArray content;
        QString reason = DocumentFiles().ReadFile(yXMLFileName, content, xml::kMaxInflatedSize);
        if (!reason.isEmpty()) return reason;
        std::optional<QByteArray> text = xml::XMLTextOf(std::move(content), xml::kMaxInflatedSize, &reason);
        if (text) doc = xml::TXMLDocument::LoadFromXML(std::move(*text), &reason);
        return reason;
    });
    if (!doc && wError) *wError = error;
    return doc;
}

std::optional<QByteArray> TVRNManager::mDecompressStreamToMemoryStream(QIODevice& yInputStream) {
    // Read from its start, so a stream that cannot be rewound gives nothing.
    if (yInputStream.isSequential() || !yInputStream.seek(0) ||
        yInputStream.size() > xml::kMaxInflatedSize)
        return std::nullopt;
    QByteArray content = yInputStream.read(yInputStream.size());
    if (content.size() != yInputStream.size()) return std::nullopt; // a read error
    return xml::XMLTextOf(std::move(content));
}

bool TVRNManager::mCheckForReadOnlyB(const QString& yFileName) {
    return DocumentFiles().IsReadOnly(yFileName);
}

} // namespace quill
