#pragma once

#include <string>
#include <vector>

namespace yandrel::demo {

struct City {
    std::string code; // three-letter code as typed in an AV command
    std::string name;
    double latitude = 0;
    double longitude = 0;
};

struct Airline {
    std::string code; // two characters, as at the start of a flight number
    std::string name;
    std::string shortName;
    // Booking classes (of ABDEGHIJKLMNOPQRSTUVWXZ) this airline sells; the others show "--".
    std::string classes;
};

// The reference data of the demo booking system: the cities it flies between and the airlines
// that fly there. Fixed tables, so every answer can be reproduced.
class Geography {
public:
    static const std::vector<City>& cities();
    static const std::vector<Airline>& airlines();
    static const City* findCity(const std::string& code);
    static const Airline* findAirline(const std::string& code);
    // Great-circle distance in kilometres.
    static double distanceKm(const City& a, const City& b);
};

} // namespace yandrel::demo
