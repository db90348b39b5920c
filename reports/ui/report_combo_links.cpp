/*
 * Joins an enumeration property to a combo box in both directions by using the item index as the
 * ordinal: publishing the property moves the selection, and a user's choice writes the property.
 */
#include "reports/ui/report_combo_links.h"

namespace quill {

template <class P, const QStringList& (*Captions)()>
void TEnumComboLink<P, Captions>::mFillComboBoxItems() {
    TEC_DLink_TComboBox::mFillComboBoxItems();
    if (vcl::TComboBox* box = pComboBox())
        for (const QString& caption : Captions()) box->Items().Add(caption);
}

template <class P, const QStringList& (*Captions)()>
void TEnumComboLink<P, Captions>::mOnActivePublish(TObject* ySender) {
    TEC_DLink_TComboBox::mOnActivePublish(ySender);
    auto* property = dynamic_cast<P*>(pEP_Primary());
    vcl::TComboBox* box = pComboBox();
    if (property && box && pEP_CustomEdit()) box->set_ItemIndex(int(property->pValue()));
}

template <class P, const QStringList& (*Captions)()>
void TEnumComboLink<P, Captions>::mControlOnChange(TObject* ySender) {
    TEC_DLink::mControlOnChange(ySender);
    auto* property = dynamic_cast<P*>(pEP_Primary());
    vcl::TComboBox* box = pComboBox();
    if (!property || !box || ySender != box) return;
    using TValue = typename P::TValue;
    const int index = box->ItemIndex();
    // With three captions and value 1, index 2 writes 2, index 1 writes nothing, index 3 is
    // ignored and -1 writes 0.
    if (index < 0) property->set_pValue(TValue(0));
    else if (index != int(property->pValue()) && index < Captions().size()) property->set_pValue(TValue(index));
}

// The template bodies live in this file, so a link class declared with a new property and caption
// pair needs its own line here to link.
template class TEnumComboLink<TEP_TQORNodeFilter, NodeFilterCaptions>;
template class TEnumComboLink<TEP_TQORReportNodeFieldExport, NodeFieldExportCaptions>;
template class TEnumComboLink<TEP_TQORPrefixMode, PrefixModeCaptions>;
template class TEnumComboLink<TQOReTitleOnOrOff::TEP_TEnum, TitleOnOrOffCaptions>;

} // namespace quill
