#pragma once
// Puts US English in place of the user's regional settings for one test.

#include <QLocale>

namespace quill::testing {

class EnglishLocale {
public:
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() { QLocale::setDefault(FPrevious); }
    EnglishLocale(const EnglishLocale&) = delete;
    EnglishLocale& operator=(const EnglishLocale&) = delete;

private:
    QLocale FPrevious;
};

} // namespace quill::testing
