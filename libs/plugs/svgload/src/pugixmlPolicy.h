// How SVG++ walks a pugixml tree: elements and attributes with their local names and
// namespaces. pugixml keeps prefixed names as written ("svg:path"), so an element counts as
// SVG when it has no prefix or its prefix is bound to the SVG namespace by an ancestor.
// Rectangles SVG++ could not read safely are not offered (see offered()).
#pragma once

#include <pugixml.hpp>

#include <svgpp/definitions.hpp>
#include <svgpp/detail/namespace.hpp>
#include <svgpp/policy/xml/fwd.hpp>

#include <boost/range/algorithm/equal.hpp>
#include <boost/range/iterator_range.hpp>

#include <cstring>

namespace svg_pugixml {

using text_range = boost::iterator_range<const char*>;

inline text_range range(const char* text) { return text_range(text, text + std::strlen(text)); }

// The part of a qualified name after its prefix.
inline text_range localName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return range(colon ? colon + 1 : name);
}

inline bool isSvgElement(const pugi::xml_node& node) {
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    if (colon == nullptr) return true;
    std::string declaration = "xmlns:" + std::string(name, colon);
    for (pugi::xml_node n = node; n; n = n.parent()) {
        if (pugi::xml_attribute a = n.attribute(declaration.c_str())) {
            return boost::range::equal(range(a.value()), svgpp::detail::svg_namespace_uri<char>());
        }
    }
    return false;
}

// Whether text is an SVG length: a number with an optional unit.
inline bool isLength(const char* text) {
    const char* p = text;
    auto blanks = [&p] {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    };
    auto digits = [&p] {
        const char* start = p;
        while (*p >= '0' && *p <= '9') ++p;
        return p != start;
    };
    blanks();
    if (*p == '+' || *p == '-') ++p;
    bool number = digits();
    if (*p == '.') {
        ++p;
        number = digits() || number;
    }
    if (!number) return false;
    if (*p == 'e' || *p == 'E') {
        const char* mark = p++;
        if (*p == '+' || *p == '-') ++p;
        if (!digits()) p = mark;  // "em" and "ex" are units, not exponents
    }
    for (const char* unit : {"px", "pt", "pc", "mm", "cm", "in", "em", "ex", "%"}) {
        if (std::strncmp(p, unit, std::strlen(unit)) == 0) {
            p += std::strlen(unit);
            break;
        }
    }
    blanks();
    return *p == 0;
}

// SVG++ reads a rectangle's width and height into plain values that stay unset when they
// are missing or unreadable; such a rectangle draws nothing, so the walk passes it over.
inline bool offered(const pugi::xml_node& element) {
    if (localName(element.name()) != range("rect")) return true;
    return isLength(element.attribute("width").value()) && isLength(element.attribute("height").value());
}

}  // namespace svg_pugixml

namespace svgpp { namespace policy { namespace xml {

template <>
struct attribute_iterator<pugi::xml_attribute> {
    using iterator_type = pugi::xml_attribute;
    using string_type = svg_pugixml::text_range;
    using attribute_name_type = string_type;
    using attribute_value_type = string_type;
    using saved_value_type = string_type;

    static string_type get_string_range(const string_type& s) { return s; }
    static void advance(iterator_type& a) { a = a.next_attribute(); }
    static bool is_end(const iterator_type& a) { return !a; }

    static BOOST_SCOPED_ENUM(detail::namespace_id) get_namespace(const iterator_type& a) {
        const char* name = a.name();
        if (std::strchr(name, ':') == nullptr) return std::strcmp(name, "xmlns") == 0 ? detail::namespace_id::other
                                                                                     : detail::namespace_id::svg;
        if (std::strncmp(name, "xml:", 4) == 0) return detail::namespace_id::xml;
        if (std::strncmp(name, "xlink:", 6) == 0) return detail::namespace_id::xlink;
        return detail::namespace_id::other;
    }
    static attribute_name_type get_local_name(const iterator_type& a) { return svg_pugixml::localName(a.name()); }
    static attribute_value_type get_value(const iterator_type& a) { return svg_pugixml::range(a.value()); }
    static saved_value_type save_value(const iterator_type& a) { return svg_pugixml::range(a.value()); }
    static iterator_type get_attribute(const iterator_type& a) { return a; }
};

template <>
struct element_iterator<pugi::xml_node> {
    using iterator_type = pugi::xml_node;
    using string_type = svg_pugixml::text_range;
    using element_name_type = string_type;
    using element_text_type = string_type;
    using attribute_enumerator_type = pugi::xml_attribute;

    static string_type get_string_range(const string_type& s) { return s; }
    static void advance_element(iterator_type& e) {
        e = e.next_sibling();
        findNext(e, false);
    }
    static void advance_element_or_text(iterator_type& e) {
        e = e.next_sibling();
        findNext(e, true);
    }
    static bool is_end(const iterator_type& e) { return !e; }
    static bool is_text(const iterator_type& e) { return e.type() != pugi::node_element; }
    static element_name_type get_local_name(const iterator_type& e) { return svg_pugixml::localName(e.name()); }
    static element_text_type get_text(const iterator_type& e) { return svg_pugixml::range(e.value()); }
    static attribute_enumerator_type get_attributes(const iterator_type& e) { return e.first_attribute(); }
    static iterator_type get_child_elements(const iterator_type& e) {
        iterator_type child = e.first_child();
        findNext(child, false);
        return child;
    }
    static iterator_type get_child_elements_and_texts(const iterator_type& e) {
        iterator_type child = e.first_child();
        findNext(child, true);
        return child;
    }

private:
    static void findNext(iterator_type& e, bool textsToo) {
        for (; e; e = e.next_sibling()) {
            if (e.type() == pugi::node_element && svg_pugixml::isSvgElement(e) && svg_pugixml::offered(e)) return;
            if (textsToo && (e.type() == pugi::node_pcdata || e.type() == pugi::node_cdata)) return;
        }
    }
};

}}}  // namespace svgpp::policy::xml
