#pragma once
// The usage statistics in and out of the settings' usage section.

#include "settings/settings_model.h"

#include <memory>

namespace quill {

class TUsageAndDonationCenter;

// A new centre from the stored values (a mile post outside 0..2 read as the first, negative
// days at the last mile post as the days used), then its start processing, appeals off.
std::unique_ptr<TUsageAndDonationCenter> LoadUsageAndDonationCenter(const TKTreeIni::TUsageInformation& yStored);
// Records an activity now, then writes every value back but the date first used.
void SaveUsageAndDonationCenter(TUsageAndDonationCenter& yCenter, TKTreeIni::TUsageInformation& wStored);

} // namespace quill
