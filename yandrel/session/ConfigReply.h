#pragma once

#include <string>
#include <vector>

#include "session/SessionState.h"

namespace yandrel {

// The configuration reply of the service, read as lines: a line holding a section marker
// announces that the next line is that section's value, taken whole and unchanged.
//   "[AgentID]" -> AgentID, "[HomePage]" -> HomePage, "[AgentAbout]" -> AgentAbout,
//   "[ServerSelect]" -> PlanServerURL, "[Plan]" -> Plan.
// The markers are tested in that order against the current line; a value line becomes the
// current line for the markers still to test, so a value holding a later marker is read as
// that marker too. A plan of exactly "A", "B" or "C" puts "http://" in front of the plan
// server received so far, which is why "[ServerSelect]" has to come before "[Plan]". A marker
// on the last line has no value and changes nothing. Sections not in the reply keep their
// values.
void applyConfigReply(const std::vector<std::string>& lines, SessionState& state);

} // namespace yandrel
