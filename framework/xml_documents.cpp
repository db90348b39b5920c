// The document operations of the framework manager and the envelope of document files.

#include "framework/xml_documents.h"

#include "framework/class_methods.h"
#include "framework/document_files.h"
#include "framework/framework_texts.h"
#include "framework/manager.h"
#include "platform/core/exceptions.h"
#include "platform/xml/zlib_streams.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <new>

namespace quill {

namespace {

QString Text(const char* yText) { return QString::fromUtf8(yText); }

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

// A two-step write goes to a fresh, synced temporary file.
QString mWriteDocument(const xml::TXMLDocument& yXMLDoc, const QString& yFileName,
                       bool yCompress, bool yTwoStep) {
    QByteArray data;
    if (yCompress) { // deflated piece by piece: the whole text is never held
        xml::TDeflater deflater(9);
        yXMLDoc.SaveToXML([&](QByteArrayView yPiece) { deflater.Write(yPiece); });
        data = deflater.Finish();
    } else {
        data = yXMLDoc.SaveToXML();
    }
    return DocumentFiles().WriteFile(yFileName, data, yTwoStep, yTwoStep);
}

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

xml::TXMLNode mAddDocNode(xml::TXMLDocument& yXMLDoc, TPersistMode yPersistMode,
                          const QDateTime& yStamp, const QUuid& yGuid) {
    xml::TXMLNode docNode = yXMLDoc.AddChild(Text(texts::kDocNode));
    docNode.SetAttribute(Text(texts::kPersistMode),
                         Text(yPersistMode == pmPrimary ? texts::kPrimary : texts::kSecondary));
    docNode.SetAttribute(Text(texts::kTimeStamp), mDocumentTimeStamp(yStamp));
    docNode.SetAttribute(Text(texts::kGUID), mGuidToRegistryText(yGuid));
    return docNode;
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
// folder is synced. A failed write removes its incomplete temporary file.
QString TVRNManager::mSaveXMLWithOptionsB(const xml::TXMLDocument& yXMLDoc,
                                          const QString& yFileName, bool yCompress,
                                          bool yTwoStep) {
    return mErrorTextOf([&] {
        TDocumentFiles& files = DocumentFiles();
        const QString target = TKQClassMethods::mAddSuffix(yFileName, yTwoStep);
        const QString error = mWriteDocument(yXMLDoc, target, yCompress, yTwoStep);
        if (!error.isEmpty() && yTwoStep) files.Remove(target);
        if (!error.isEmpty() || !yTwoStep) return error;
        if (files.Exists(yFileName) && files.IsReadOnly(yFileName))
            return Format(Text(texts::kCouldNotBeDeleted), {yFileName});
        if (!files.Rename(target, yFileName))
            return Format(Text(texts::kCouldNotBeRenamed), {target, yFileName});
        files.SyncFolder(QFileInfo(yFileName).absolutePath());
        return QString();
    });
}

QString TVRNManager::mSaveAndCompress(const xml::TXMLDocument& yXMLDoc,
                                      const QString& yFileName) {
    return mErrorTextOf([&] { return mWriteDocument(yXMLDoc, yFileName, true, false); });
}

std::unique_ptr<xml::TXMLDocument> TVRNManager::mOpenXMLDoc(const QString& yXMLFileName) {
    try {
        // Regular files only: opening a named pipe would wait for a writer.
        QFile file(yXMLFileName);
        if (!QFileInfo(yXMLFileName).isFile() || !file.open(QIODevice::ReadOnly)) return nullptr;
        std::optional<QByteArray> text = mDecompressStreamToMemoryStream(file);
        return text ? xml::TXMLDocument::LoadFromXML(std::move(*text)) : nullptr;
    } catch (...) {
        return nullptr;
    }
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
