#pragma once

namespace talvane::hub {

// How long a standard phone may take to answer one command of the probe: as long as a handset of
// the family may take to answer its identification.
inline constexpr int kStandardPhoneWaitMs = 2000;

// Whether a phone that speaks the standard commands (any GSM phone or modem) answers on COM
// `port`: AT and AT+CGMI are each answered OK within `timeoutMs`. Such a phone serves the
// programs that reach it through PhoneLink2, though it may have no file transfer the hub can use.
bool standardPhoneAnswers(int port, int timeoutMs = kStandardPhoneWaitMs);

} // namespace talvane::hub
