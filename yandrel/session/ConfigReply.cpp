/*
 * Parses the configuration reply lines into session fields through a fixed table of section
 * markers.
 */
#include "session/ConfigReply.h"

#include <string_view>

namespace yandrel {

void applyConfigReply(const std::vector<std::string>& lines, SessionState& state)
{
    struct Section {
        std::string_view marker;
        std::string SessionState::*value;
    };
    static constexpr Section sections[] = {
        {"[AgentID]", &SessionState::AgentID},
        {"[HomePage]", &SessionState::HomePage},
        {"[AgentAbout]", &SessionState::AgentAbout},
        {"[ServerSelect]", &SessionState::PlanServerURL},
        {"[Plan]", &SessionState::Plan},
    };

    size_t next = 0;
    while (next < lines.size()) {
        // next always points one past the line under test, so a consumed value line is also
        // skipped by the outer loop.
        const std::string* current = &lines[next++];
        for (const Section& section : sections) {
            if (current->find(section.marker) == std::string::npos)
                continue;
            if (next >= lines.size())
                break; // a marker on the last line announces nothing
            current = &lines[next++];
            state.*section.value = *current;
            if (section.value == &SessionState::Plan && (state.Plan == "A" || state.Plan == "B" || state.Plan == "C"))
                state.PlanServerURL = "http://" + state.PlanServerURL;
        }
    }
}

} // namespace yandrel
