#pragma once
// The node commands' colour dialogs: a node's own colours and styles, and the scheme list
// with the outline's scheme. The program entry installs one instance:
//   static TColorDialogOpeners sOpeners;  SetNodeDialogHooks(&sOpeners);

#include "framework/ui/node_dialog_hooks.h"

namespace quill {

class TColorDialogOpeners : public TNodeDialogHooks {
public:
    // The twenty values go back in one transaction, and only when one differs.
    void mChangeColorsAndStyles(TEC_DLink& yLink) override;
    // On OK a changed working list is copied back; the top link takes the chosen scheme.
    void mSelectAndEditColorSchemes(TEC_DLink& yLink) override;
};

} // namespace quill
