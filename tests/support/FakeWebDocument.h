#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yandrel::testing {

// A form of a page: where it goes, how, and the names of the fields inside it.
struct FakeWebForm {
    std::string name;
    std::string action;
    std::string method = "get";
    std::vector<std::string> fields;
};

// What a fake view knows of the page it shows. Pages scripted for the fake web are given
// either piece by piece or as HTML, which is read the way a browser reads it as far as the
// program cares: the title, the body's inner HTML, the named input fields with their values
// (character references decoded), the forms and a body onload that submits a form.
struct FakeWebDocument {
    std::string title;
    std::string body;
    std::vector<std::pair<std::string, std::string>> fields; // document order
    std::vector<FakeWebForm> forms;
    std::string onloadSubmits; // name of the form the page submits as soon as it has loaded

    static FakeWebDocument parse(std::string_view html);

    // The named field, or nullptr.
    std::string* field(std::string_view name);
    const std::string* field(std::string_view name) const;
    const FakeWebForm* form(std::string_view name) const; // the first form when name is empty
};

// "&amp;", "&lt;", "&gt;", "&quot;", "&#39;", "&#NN;", "&#xHH;" and "&nbsp;" decoded.
std::string decodeCharacterReferences(std::string_view text);

} // namespace yandrel::testing
