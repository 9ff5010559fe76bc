/*
 * Forwards the pop-up's OnRateApp while the object lives; the destructor must unsubscribe because
 * the handler captures this.
 */
#include "common_modules/rate_us/rate_us.h"

namespace palvex {

AndroidRateUs::AndroidRateUs(RateUsPopupController& popupController)
    : popupController_(popupController), popupRated_(popupController.OnRateApp.Subscribe([this] { OnRateApp.Raise(); })) {}

AndroidRateUs::~AndroidRateUs() { popupController_.OnRateApp.Unsubscribe(popupRated_); }

}  // namespace palvex
