#pragma once
// What the application's exception handler is handed, collected in place of its message box:
//   TReportedErrors errors;
//   Application().set_OnException(Method<&TReportedErrors::mOnException>(&errors));

#include "platform/core/object.h"

#include <exception>
#include <string>
#include <vector>

namespace quill::testing {

struct TReportedErrors {
    std::vector<std::string> fMessages;
    void mOnException(TObject*, const std::exception& e) { fMessages.push_back(e.what()); }
};

} // namespace quill::testing
