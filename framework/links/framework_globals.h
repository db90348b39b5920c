#pragma once
// The framework's four globals, created in their order (manager, colour-scheme list,
// selected links' handlers, field containers) and freed in the reverse order.

#include <memory>

namespace quill {

class TVRNManager;
class TColorSchemeList;
class TSelectedFireList;
class TWinContainerList;

class TFrameworkGlobals {
public:
    TFrameworkGlobals();
    ~TFrameworkGlobals();
    TFrameworkGlobals(const TFrameworkGlobals&) = delete;
    TFrameworkGlobals& operator=(const TFrameworkGlobals&) = delete;

private:
    std::unique_ptr<TVRNManager> FManager;
    std::unique_ptr<TColorSchemeList> FColorSchemes;
    std::unique_ptr<TSelectedFireList> FSelectedFireList;
    std::unique_ptr<TWinContainerList> FWinContainers;
};

} // namespace quill
