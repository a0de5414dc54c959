#pragma once

#include <string>

// Blocking reachability checks against a public page. Nothing in the app relies
// on them; the backend probe is NetworkCheck.
class VeltraUtility {
public:
    // The page fetched and the text it must hold for the network to count as open
    // (a captive portal answers with something else). Settable for tests.
    static inline std::string probePage = "http://www.google.com/";
    static inline std::string probeMarker = "schema.org/WebPage";

    // GET with a 10 s time-out: the first 80 characters of the body for a status
    // from 200 to 298, "" for any other status or error.
    static std::string GetHtmlFromUri(const std::string& resource);
    static bool IsInternetAvailableInLoop();
    // Up to three tries of the above.
    static bool IsInternetAvailable();
};
