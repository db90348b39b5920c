#pragma once
// Combo-box links of the report window: one item per member in ordinal order, the item
// index being the ordinal. The property follows the user's choice only; choosing the
// item already shown changes nothing, a choice with no item selected sets the first
// member.

#include "framework/ui/control_links.h"
#include "reports/report_enumerations.h"

namespace quill {

// The share of the four links: P the property class, Captions its caption table.
template <class P, const QStringList& (*Captions)()>
class TEnumComboLink : public TEC_DLink_TComboBox {
public:
    using TEC_DLink_TComboBox::TEC_DLink_TComboBox;
    void mFillComboBoxItems() override;
    void mOnActivePublish(TObject* ySender) override;
    void mControlOnChange(TObject* ySender) override;
};

#define QUILL_REPORT_COMBO_LINK(Name, Property, Captions)                                   \
    class Name : public TEnumComboLink<Property, Captions> {                                 \
        QUILL_OBJECT(Name, TEC_DLink_TComboBox)                                              \
    public:                                                                                  \
        using TEnumComboLink::TEnumComboLink;                                                \
    };
QUILL_REPORT_COMBO_LINK(TEC_DLink_TComboBox_TQORNodeFilter, TEP_TQORNodeFilter, NodeFilterCaptions)
QUILL_REPORT_COMBO_LINK(TEC_DLink_TComboBox_TQORReportNodeFieldExport, TEP_TQORReportNodeFieldExport,
                        NodeFieldExportCaptions)
QUILL_REPORT_COMBO_LINK(TEC_DLink_TComboBox_TQORPrefixMode, TEP_TQORPrefixMode, PrefixModeCaptions)
#undef QUILL_REPORT_COMBO_LINK

class TQOReTitleOnOrOff::TEC_DLink_TComboBox_TENum
    : public TEnumComboLink<TQOReTitleOnOrOff::TEP_TEnum, TitleOnOrOffCaptions> {
    QUILL_OBJECT(TEC_DLink_TComboBox_TENum, TEC_DLink_TComboBox)
public:
    using TEnumComboLink::TEnumComboLink;
};

} // namespace quill
