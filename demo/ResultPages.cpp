/*
 * Renders the booking system's answer pages: an error notice, the plan B availability result and
 * the flight timetable. Each builds its body lines and wraps them with Html::page under the
 * service style. Text from the caller goes in escaped in the error page. Timetable rows take
 * flight, airline and day data straight from the Flight values they are given.
 */
#include "demo/ResultPages.h"

#include "demo/Html.h"

namespace yandrel::demo {

// The detail is escaped before insertion. The back link uses browser history, so it returns to
// whatever page posted the query.
std::string ResultPages::error(const std::string& detail)
{
    return Html::page("出错信息",
                      {
                          "<TABLE cellSpacing=0 cellPadding=8 width=500 align=center border=0>",
                          "<TBODY>",
                          "<TR>",
                          "<TD class=head>出错信息</TD></TR>",
                          "<TR>",
                          "<TD class=box>" + Html::escape(detail) + "</TD></TR>",
                          "<TR>",
                          "<TD align=center><A href=\"javascript:history.go(-1)\">返回</A></TD></TR></TBODY></TABLE>",
                      },
                      "", Html::serviceStyle());
}

// Builds one table per leg, and the first leg is labelled outbound. The query time appears once,
// in the title line above all tables.
std::string ResultPages::planB(const std::vector<Leg>& legs, const std::string& queryTime)
{
    std::vector<std::string> body = {"<P align=center class=title>航班查询结果（" + queryTime + "）</P>"};
    for (size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        body.push_back("<TABLE cellSpacing=1 cellPadding=3 width=760 align=center bgColor=#99bbdd border=0>");
        body.push_back("<TBODY>");
        body.push_back("<TR class=head>");
        body.push_back("<TD colSpan=7>" + std::string(i == 0 ? "去程" : "回程") + "：" + leg.from->name + "(" +
                       leg.from->code + ") - " + leg.to->name + "(" + leg.to->code + ") " + leg.date.iso() + " " +
                       leg.date.chineseWeekday() + "</TD></TR>");
        body.push_back("<TR bgColor=#dde8f4>");
        for (const char* h : {"航班号", "航空公司", "起飞", "到达", "机型", "经停"})
            body.push_back(std::string("<TD>") + h + "</TD>");
        body.push_back("<TD>舱位及座位</TD></TR>");
        if (leg.flights.empty())
            body.insert(body.end(),
                        {"<TR bgColor=#ffffff>", "<TD colSpan=7 align=center>没有符合条件的航班</TD></TR>"});
        for (const Flight& f : leg.flights) {
            std::string seats;
            static const char* cabins[] = {"F", "C", "Y"};
            // Lists the cabins first, then the 23 class slots in kClassLetters order, skipping
            // "--". For example, F "--", C "4", Y "A" and no classes give "C4 YA ", with a
            // trailing space.
            for (int c = 0; c < 3; ++c)
                if (f.cabinSeats[c] != "--")
                    seats += std::string(cabins[c]) + f.cabinSeats[c] + " ";
            for (int k = 0; k < 23; ++k)
                if (f.classSeats[k] != "--")
                    seats += std::string(1, kClassLetters[k]) + f.classSeats[k] + " ";
            body.push_back("<TR bgColor=#ffffff>");
            body.push_back("<TD>" + f.number + "</TD>");
            body.push_back("<TD>" + f.airline->shortName + "</TD>");
            body.push_back("<TD>" + f.departs + "</TD>");
            body.push_back("<TD>" + f.arrives + "</TD>");
            body.push_back("<TD>" + f.aircraft + "</TD>");
            body.push_back("<TD>" + std::to_string(f.stops) + "</TD>");
            body.push_back("<TD>" + seats + "</TD></TR>");
        }
        body.push_back("<TR bgColor=#eeeeee>");
        // Each leg ends with a row of the three cabin fares only; class fares are not shown here.
        body.push_back("<TD colSpan=7>票价：头等舱 " + std::to_string(leg.fares.cabin[0]) + "　公务舱 " +
                       std::to_string(leg.fares.cabin[1]) + "　经济舱 " + std::to_string(leg.fares.cabin[2]) +
                       "</TD></TR></TBODY></TABLE>");
    }
    return Html::page("航班结果显示", body, "", Html::serviceStyle());
}

// The week flag switches the layout. Week view has 13 columns: five flight columns, seven day
// columns and stops. Otherwise it has 7: five flight columns, days and stops.
std::string ResultPages::timetable(const std::string& bookingDomain, const City& from, const City& to,
                                   const std::vector<Flight>& flights, const std::string& airline, bool week)
{
    // The ampersands are written as &amp; because this string goes into an href attribute. The
    // airline may be empty.
    const std::string query = "Dep=" + from.code + "&amp;Arr=" + to.code + "&amp;Airline=" + airline;
    std::vector<std::string> body = {
        "<TABLE cellSpacing=1 cellPadding=3 width=760 align=center bgColor=#99bbdd border=0>",
        "<TBODY>",
        "<TR class=head>",
        "<TD colSpan=" + std::string(week ? "13" : "7") + ">航班时刻表：" + from.name + "(" + from.code + ") - " +
            to.name + "(" + to.code + ")" + (week ? "　一周航班" : "") + "</TD></TR>",
        "<TR bgColor=#dde8f4>",
        "<TD>航班号</TD>",
        "<TD>航空公司</TD>",
        "<TD>起飞</TD>",
        "<TD>到达</TD>",
        "<TD>机型</TD>",
    };
    if (week) {
        for (const char* d : {"一", "二", "三", "四", "五", "六", "日"})
            body.push_back(std::string("<TD>") + d + "</TD>");
        body.push_back("<TD>经停</TD></TR>");
    } else {
        body.push_back("<TD>班期</TD>");
        body.push_back("<TD>经停</TD></TR>");
    }
    for (const Flight& f : flights) {
        body.push_back("<TR bgColor=#ffffff>");
        body.push_back("<TD>" + f.number + "</TD>");
        body.push_back("<TD><A href=\"/ManageSystem/doc/air/intro/" + f.airline->code + ".htm\">" +
                       f.airline->shortName + "</A></TD>");
        body.push_back("<TD>" + f.departs + "</TD>");
        body.push_back("<TD>" + f.arrives + "</TD>");
        body.push_back("<TD>" + f.aircraft + "</TD>");
        if (week) {
            // The days string holds digits '1' to '7', matched in order to the Monday-to-Sunday
            // columns. For example, "135" marks Monday, Wednesday and Friday.
            for (char d = '1'; d <= '7'; ++d)
                body.push_back(std::string("<TD>") + (f.days.find(d) != std::string::npos ? "●" : "&nbsp;") + "</TD>");
        } else {
            body.push_back("<TD>" + f.days + "</TD>");
        }
        body.push_back("<TD>" + std::to_string(f.stops) + "</TD></TR>");
    }
    if (flights.empty())
        body.insert(body.end(), {"<TR bgColor=#ffffff>", "<TD colSpan=13 align=center>没有符合条件的航班</TD></TR>"});
    // The end tags go onto the last row's line, whether that is a flight row or the empty notice.
    body.back() += "</TBODY></TABLE>";
    // The week-view link appears only in the daily view and reuses the same query string. The week
    // view itself offers just the back link.
    body.push_back("<P align=center>" +
                   (week ? std::string() : "<A href=\"hbresultweek.asp?" + query + "\">查看一周航班</A>　") +
                   "<A href=\"javascript:history.go(-1)\">返回</A></P>");
    // The title comes from timetableTitle for the booking domain.
    return Html::page(timetableTitle(bookingDomain), body, "", Html::serviceStyle());
}

} // namespace yandrel::demo
