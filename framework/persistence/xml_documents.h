#pragma once
// The envelope of every document file: the element "DocNode" with the persist mode,
// the time of the save and the model's GUID.

#include "framework/objects/framework_texts.h"
#include "framework/objects/harness_export.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace quill {

// "dddddd h:nn:ss.zzz AM/PM": the user's long date, the hour on the 12-hour clock
// without leading zero, minutes, seconds, milliseconds and "AM" or "PM".
QString mDocumentTimeStamp(const QDateTime& yStamp);
// Registry form: braces, upper-case hexadecimal digits in groups 8-4-4-4-12.
QString mGuidToRegistryText(const QUuid& yGuid);
// Adds "DocNode" as the document element, with "PersistMode", "TimeStamp" and "GUID"
// in this order, and returns it: under a document tree (xml::TXMLDocument) or a document
// being streamed (the writer's xml::TXMLStreamNode).
template <class Document>
auto mAddDocNode(Document& yXMLDoc, TPersistMode yPersistMode, const QDateTime& yStamp, const QUuid& yGuid) {
    auto docNode = yXMLDoc.AddChild(QString::fromUtf8(texts::kDocNode));
    docNode.SetAttribute(QString::fromUtf8(texts::kPersistMode),
                         QString::fromUtf8(yPersistMode == pmPrimary ? texts::kPrimary : texts::kSecondary));
    docNode.SetAttribute(QString::fromUtf8(texts::kTimeStamp), mDocumentTimeStamp(yStamp));
    docNode.SetAttribute(QString::fromUtf8(texts::kGUID), mGuidToRegistryText(yGuid));
    return docNode;
}

} // namespace quill
