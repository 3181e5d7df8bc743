/*
 * Holds the demo's reference data as two fixed tables, each built once as a function-local static
 * on first use. The lookups scan those tables by exact code and hand back pointers into them, so
 * callers can keep the pointers for the program's lifetime. Distances come from latitude and
 * longitude alone, by the haversine formula.
 */
#include "demo/Geography.h"

#include <cmath>

namespace yandrel::demo {

const std::vector<City>& Geography::cities()
{
    // Initialised once, on the first call. Every reference returned here, and every pointer
    // findCity returns, points into this one vector.
    static const std::vector<City> table = {
        {"PEK", "北京", 40.08, 116.58},    {"SHA", "上海虹桥", 31.20, 121.34}, {"PVG", "上海浦东", 31.14, 121.81},
        {"CAN", "广州", 23.39, 113.30},    {"SZX", "深圳", 22.64, 113.81},     {"CTU", "成都", 30.58, 103.95},
        {"CKG", "重庆", 29.72, 106.64},    {"KMG", "昆明", 25.10, 102.93},     {"XIY", "西安", 34.45, 108.75},
        {"HGH", "杭州", 30.23, 120.43},    {"NKG", "南京", 31.74, 118.86},     {"WUH", "武汉", 30.78, 114.21},
        {"CSX", "长沙", 28.19, 113.22},    {"XMN", "厦门", 24.54, 118.13},     {"FOC", "福州", 25.93, 119.66},
        {"TAO", "青岛", 36.27, 120.37},    {"DLC", "大连", 38.97, 121.54},     {"SHE", "沈阳", 41.64, 123.48},
        {"HRB", "哈尔滨", 45.62, 126.25},  {"CGQ", "长春", 43.99, 125.68},     {"TSN", "天津", 39.12, 117.35},
        {"TNA", "济南", 36.86, 117.22},    {"CGO", "郑州", 34.52, 113.84},     {"HAK", "海口", 19.93, 110.46},
        {"SYX", "三亚", 18.30, 109.41},    {"KWE", "贵阳", 26.54, 106.80},     {"NNG", "南宁", 22.61, 108.17},
        {"URC", "乌鲁木齐", 43.91, 87.47}, {"LHW", "兰州", 36.52, 103.62},     {"HET", "呼和浩特", 40.85, 111.82},
        {"TYN", "太原", 37.75, 112.63},    {"KWL", "桂林", 25.22, 110.04},     {"LXA", "拉萨", 29.30, 90.91},
        {"SJW", "石家庄", 38.28, 114.70},  {"HFE", "合肥", 31.99, 116.98},     {"NGB", "宁波", 29.83, 121.46},
        {"WNZ", "温州", 27.91, 120.85},    {"INC", "银川", 38.32, 106.39},     {"XNN", "西宁", 36.53, 102.04},
    };
    return table;
}

const std::vector<Airline>& Geography::airlines()
{
    // The class strings differ in length per airline: the first entry sells 16 classes and the
    // last sells 7.
    static const std::vector<Airline> table = {
        {"CA", "中国国际航空公司", "国航", "ABDEGHKLMNQSTVWZ"},
        {"CZ", "中国南方航空公司", "南航", "ABEHKLMNPQRTUVWX"},
        {"MU", "中国东方航空公司", "东航", "BEHKLMNPRSTVWX"},
        {"3U", "四川航空公司", "川航", "ABGHIJKLMNQTVW"},
        {"HU", "海南航空公司", "海航", "ABHKLMQUVXZ"},
        {"MF", "厦门航空公司", "厦航", "BHKLMNQTV"},
        {"ZH", "深圳航空公司", "深航", "BHKLMQV"},
    };
    return table;
}

const City* Geography::findCity(const std::string& code)
{
    // This is a linear, case-sensitive exact match, and the first hit wins. For example, "pek" or
    // "PEK " finds nothing and gives nullptr, so callers must check for null.
    for (const City& c : cities())
        if (c.code == code)
            return &c;
    return nullptr;
}

const Airline* Geography::findAirline(const std::string& code)
{
    // This is the same exact, first-match scan as findCity. An unknown or lower-case code gives
    // nullptr.
    for (const Airline& a : airlines())
        if (a.code == code)
            return &a;
    return nullptr;
}

double Geography::distanceKm(const City& a, const City& b)
{
    // The tables store degrees, but std::sin and std::cos take radians.
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (b.latitude - a.latitude) * kRadians;
    const double dLon = (b.longitude - a.longitude) * kRadians;
    // This is the haversine term. For the same city, both differences are zero, so h is 0 and the
    // distance is 0 km.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(a.latitude * kRadians) *
                                                                   std::cos(b.latitude * kRadians) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // 6371 km is the mean Earth radius, so the result is 2·R·asin(√h) in kilometres.
    return 2 * 6371.0 * std::asin(std::sqrt(h));
}

} // namespace yandrel::demo
