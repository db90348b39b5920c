#include "platform/vcl/actions.h"

#include <algorithm>

namespace quill::vcl {

TAction* TActionList::Actions(int yIndex) const { return static_cast<TAction*>(Components(yIndex)); }

TAction::~TAction() {
    const std::vector<IActionClient*> clients = std::move(FClients);
    for (IActionClient* c : clients) c->mActionFreed();
}

void TAction::set_Caption(const QString& yCaption) {
    FCaption = yCaption;
    mChanged();
}

void TAction::set_Hint(const QString& yHint) {
    FHint = yHint;
    mChanged();
}

void TAction::set_Enabled(bool yEnabled) {
    FEnabled = yEnabled;
    mChanged();
}

void TAction::set_Visible(bool yVisible) {
    FVisible = yVisible;
    mChanged();
}

bool TAction::Execute() {
    if (!FEnabled || !FOnExecute) return false;
    Fire(FOnExecute, this);
    return true;
}

void TAction::mAddClient(IActionClient* yClient) {
    if (std::find(FClients.begin(), FClients.end(), yClient) == FClients.end())
        FClients.push_back(yClient);
}

void TAction::mRemoveClient(IActionClient* yClient) {
    FClients.erase(std::remove(FClients.begin(), FClients.end(), yClient), FClients.end());
}

void TAction::mChanged() {
    const std::vector<IActionClient*> clients = FClients;
    for (IActionClient* c : clients) c->mActionChanged();
}

} // namespace quill::vcl
