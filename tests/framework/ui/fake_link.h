#pragma once
// A display-link stand-in: the holding object of recorded view settings, counting the
// transactions that changed it.

#include "framework/links/view_settings.h"

namespace quill::testing {

struct TFakeLink : TObject {
    int fCommits = 0;
    void mFinishMethod_Link(TEP_FinishTransactionMode yMode, TTypeOfPartialChange, TObject*, int, int) {
        if (yMode == ftCommit) ++fCommits;
    }
    TViewSettingRecorder mRecorder() { return {this, Method<&TFakeLink::mFinishMethod_Link>(this)}; }
};

} // namespace quill::testing
