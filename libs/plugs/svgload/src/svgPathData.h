// Path data ("M0 0 L10 0 ...") read straight from the text into SVG++'s path events: the
// same commands, numbers and events, in the same order, as SVG++'s own path grammar gives,
// without its parser machinery (which took most of an import's time).
#pragma once

#include <svgpp/parser/external_function/parse_path_data.hpp>

namespace svg_path_data {

using Events = svgpp::detail::path_events_interface<double>;

// Sends the events of the commands of [it, end) up to the first one that cannot be read,
// then path_exit. Returns true, with it after the last command read and the white space
// behind it: it != end tells that the data has an error.
bool read(const char*& it, const char* end, Events& events);

}  // namespace svg_path_data
