#pragma once

// Generated result pages for the differential tests and the benchmarks: the same seed gives
// the same page.

#include <cstddef>
#include <string>
#include <vector>

namespace yandrel::testing {

struct PlanCPageOptions {
    size_t targetBytes = 64 * 1024;
    unsigned seed = 1;
    // Rows and cells that make one match's text turn up inside another's (duplicate rows, a
    // row start left open, several radio buttons on one line, a ">" inside a cell text, ...).
    bool oddities = true;
    // Percentage of class cells whose fare stands on the line after its "<BR>": matches of the
    // radio button rule then span a line break.
    unsigned faresOnNextLine = 0;
    // 0: one result body with one table; otherwise result bodies (scripts, form, table, foot) of
    // this many rows each, one after the other.
    size_t rowsPerBody = 0;
    // Ends the page with a script and a comment that are never closed.
    bool leftOpen = false;
};

// A plan-C result page body as the browser serialises it (CR LF before block and table tags):
// scripts, a form with selects and buttons, images, bracketed texts, the site's navigation
// words and an availability table of about `targetBytes`.
std::string GeneratePlanCPage(const PlanCPageOptions& options);

struct FarePageOptions {
    int firstLegFlights = 3;
    int secondLegFlights = 2; // 0: a page of one segment
    unsigned seed = 1;
};

// The booking system's availability page body, one cell per line (without line ends), with
// upper-case tags and unquoted attribute values.
std::vector<std::string> GenerateFarePage(const FarePageOptions& options);

// Airline codes the generated pages use.
const std::vector<std::string>& GeneratedAirlines();

} // namespace yandrel::testing
