// The SVG front end: pugixml builds the tree (it expands no entities and fetches nothing),
// SVG++ walks it and reports paths, basic shapes, transforms and viewports to one context,
// which keeps a stack of element states and turns every segment into a transformed cubic.
#include "svgload/svgReader.h"

#include "pugixmlPolicy.h"
#include "svgPathData.h"
#include "utils/prefaultPages.h"

#include <svgpp/svgpp.hpp>

#include <boost/mpl/insert.hpp>
#include <boost/mpl/set.hpp>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <stdexcept>

// Path data goes to the hand-written reader (the build selects SVG++'s external path data
// parser, which is this function).
template <>
bool svgpp::detail::parse_path_data<const char*, double>(const char*& it, const char* end,
                                                         path_events_interface<double>& events) {
    return svg_path_data::read(it, end, events);
}

namespace {

namespace tag = svgpp::tag;

// Raised inside the traversal; the reader turns each into its code.
struct LimitExceeded : std::runtime_error {
    LimitExceeded() : std::runtime_error("limit exceeded") {}
};
struct NotFinite : std::runtime_error {
    NotFinite() : std::runtime_error("coordinate not finite") {}
};
struct FarOut : std::runtime_error {
    FarOut() : std::runtime_error("coordinate beyond any work area") {}
};

// No marking field reaches this far (in user units, some 2.6 km): a coordinate beyond it is a
// broken or hostile file, and its shapes would have bounds no view can draw.
constexpr double kMaxCoordinate = 1e7;

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Affine then(const Affine& m) const {  // this applied after m
        return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
                a * m.e + c * m.f + e, b * m.e + d * m.f + f};
    }
    PointF2d map(double x, double y) const {
        const PointF2d p(a * x + c * y + e, b * x + d * y + f);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw NotFinite();
        if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate) throw FarOut();
        return p;
    }
};

using LengthFactory = svgpp::factory::length::unitless<double, double, tag::length_units::in>;

class Context {
public:
    using length_factory_type = LengthFactory;

    Context(const SvgReader::ShapeSink& sink, const SvgReadLimits& limits, double viewportWidth, double viewportHeight)
        : m_sink(sink), m_segmentsLeft(limits.maxSegments), m_shapesLeft(limits.maxShapes) {
        State root;
        root.lengths.set_absolute_units_coefficient(96, tag::length_units::in());
        root.lengths.set_viewport_size(viewportWidth, viewportHeight);
        m_states.push_back(root);
    }

    const length_factory_type& length_factory() const { return m_states.back().lengths; }

    // Elements: each gets a copy of its parent's state.
    template <class ElementTag>
    void on_enter_element(ElementTag) {
        m_states.push_back(m_states.back());
    }
    void on_exit_element() {
        finishElement();
        if (m_states.size() > 1) m_states.pop_back();
    }

    // Transforms and viewports.
    void transform_matrix(const boost::array<double, 6>& m) { apply({m[0], m[1], m[2], m[3], m[4], m[5]}); }
    void transform_translate(double tx, double ty) { apply({1, 0, 0, 1, tx, ty}); }
    void transform_translate(double tx) { transform_translate(tx, 0); }
    void transform_scale(double sx, double sy) { apply({sx, 0, 0, sy, 0, 0}); }
    void transform_scale(double s) { transform_scale(s, s); }
    void set_viewport(double, double, double width, double height) {
        m_states.back().lengths.set_viewport_size(width, height);
    }
    void set_viewbox_size(double width, double height) { m_states.back().lengths.set_viewport_size(width, height); }
    void get_reference_viewport_size(double&, double&) {}
    void disable_rendering() { m_states.back().hidden = true; }

    // Path events, all absolute: lines, arcs and closings are raised to cubics here.
    void path_move_to(double x, double y, tag::coordinate::absolute) {
        endSubpath();
        m_open.push_back(m_states.back().ctm.map(x, y));
        m_userStart = m_user = PointF2d(x, y);
    }
    void path_line_to(double x, double y, tag::coordinate::absolute) {
        lineTo(m_states.back().ctm.map(x, y));
        m_user = PointF2d(x, y);
    }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              tag::coordinate::absolute) {
        const Affine& m = m_states.back().ctm;
        beginIfClosed();
        take();
        m_open.push_back(m.map(x1, y1));
        m_open.push_back(m.map(x2, y2));
        m_open.push_back(m.map(x, y));
        m_user = PointF2d(x, y);
    }
    // An elliptical arc (SVG's endpoint form) as cubics of at most an eighth of a turn each,
    // whose distance from the true arc stays below 5e-6 of its radius.
    void path_elliptical_arc_to(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, double x,
                                double y, tag::coordinate::absolute) {
        rx = std::fabs(rx), ry = std::fabs(ry);
        if (PointF2d(x, y) == m_user) return;  // an arc to its own start is left out
        if (rx == 0 || ry == 0) {
            path_line_to(x, y, tag::coordinate::absolute());
            return;
        }
        const double phi = rotationDegrees * M_PI / 180;
        double cx = 0, cy = 0, t1 = 0, t2 = 0;
        svgpp::arc_endpoint_to_center(m_user.x, m_user.y, x, y, rx, ry, phi, largeArc, sweep, cx, cy, t1, t2);
        if (sweep && t2 < t1) t2 += 2 * M_PI;
        if (!sweep && t2 > t1) t2 -= 2 * M_PI;
        const double sweepAngle = t2 - t1;
        if (!std::isfinite(sweepAngle) || !std::isfinite(cx) || !std::isfinite(cy)) throw NotFinite();
        const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweepAngle) / (M_PI / 4) - 1e-9)), 1, 8);
        const double step = sweepAngle / n, k = 4.0 / 3.0 * std::tan(step / 4);
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        auto onEllipse = [&](double u, double v) {
            return PointF2d(cx + rx * u * cosPhi - ry * v * sinPhi, cy + rx * u * sinPhi + ry * v * cosPhi);
        };
        for (int i = 0; i < n; ++i) {
            const double a = t1 + step * i, b = a + step;
            const PointF2d c1 = onEllipse(std::cos(a) - k * std::sin(a), std::sin(a) + k * std::cos(a));
            const PointF2d c2 = onEllipse(std::cos(b) + k * std::sin(b), std::sin(b) - k * std::cos(b));
            const PointF2d end = i + 1 == n ? PointF2d(x, y) : onEllipse(std::cos(b), std::sin(b));
            path_cubic_bezier_to(c1.x, c1.y, c2.x, c2.y, end.x, end.y, tag::coordinate::absolute());
        }
    }
    void path_close_subpath() {
        m_user = m_userStart;
        if (m_open.empty()) return;
        const PointF2d start = m_open.front();
        // An arc that comes back to the start misses it by rounding only; it is closed as it is.
        PointF2d& end = m_open.back();
        const double scale = std::max({1.0, std::fabs(start.x), std::fabs(start.y)});
        if (std::fabs(end.x - start.x) <= 1e-9 * scale && std::fabs(end.y - start.y) <= 1e-9 * scale) end = start;
        if (end != start) lineTo(start);
        endSubpath();
        m_closedAt = start;
        m_afterClose = true;
    }
    void path_exit() { finishElement(); }

private:
    struct State {
        Affine ctm;
        LengthFactory lengths;
        bool hidden = false;
    };

    void apply(const Affine& m) { m_states.back().ctm = m_states.back().ctm.then(m); }

    void take() {
        if (m_segmentsLeft == 0) throw LimitExceeded();
        --m_segmentsLeft;
    }
    // Drawing on after a closed subpath begins a new one at its start.
    void beginIfClosed() {
        if (m_open.empty() && m_afterClose) m_open.push_back(m_closedAt);
        if (m_open.empty()) throw NotFinite();  // no current point: SVG++ sends none such
    }
    void lineTo(PointF2d q) {
        beginIfClosed();
        take();
        const PointF2d p = m_open.back();
        const double dx = q.x - p.x, dy = q.y - p.y;
        m_open.emplace_back(p.x + dx / 3, p.y + dy / 3);
        m_open.emplace_back(p.x + 2 * dx / 3, p.y + 2 * dy / 3);
        m_open.push_back(q);
    }
    void endSubpath() {
        // The chains are kept from element to element: swapping keeps every buffer's room.
        if (m_open.size() >= 4) {
            if (m_used == m_subpaths.size()) m_subpaths.emplace_back();
            std::swap(m_subpaths[m_used++], m_open);
        }
        m_open.clear();
        m_afterClose = false;
    }
    void finishElement() {
        endSubpath();
        if (m_used > 0 && !m_states.back().hidden) {
            if (m_shapesLeft == 0) throw LimitExceeded();
            --m_shapesLeft;
            m_sink(m_subpaths.data(), m_used);
        }
        m_used = 0;
    }

    const SvgReader::ShapeSink& m_sink;
    size_t m_segmentsLeft;
    size_t m_shapesLeft;
    std::vector<State> m_states;
    SvgCubicChain m_open;
    PointF2d m_user, m_userStart;  // current point and subpath start before the transform
    std::vector<SvgCubicChain> m_subpaths;  // the element's subpaths are the first m_used
    size_t m_used = 0;
    PointF2d m_closedAt;
    bool m_afterClose = false;
};

}  // namespace

// Path data for the context: absolute coordinates, no shorthands, quadratics raised to
// cubics; arcs come through whole, since the context splits them more finely than the
// library would. (Given by context type: the traversal takes no more policy arguments.)
template <>
struct svgpp::policy::path::by_context<Context> {
    struct type {
        static const bool absolute_coordinates_only = true;
        static const bool no_ortho_line_to = true;
        static const bool no_quadratic_bezier_shorthand = true;
        static const bool no_cubic_bezier_shorthand = true;
        static const bool quadratic_bezier_as_cubic = true;
        static const bool arc_as_cubic_bezier = false;
    };
};

namespace {

struct BrokenDocument : std::runtime_error {
    BrokenDocument() : std::runtime_error("broken document") {}
};

// Malformed attributes and unknown elements are passed over, as a browser passes them.
template <class Ctx>
struct LenientErrors {
    using context_type = Ctx;
    // A width or height that SVG++ cannot read would leave a rectangle unset; the XML walk
    // offers no such rectangle, and should one come all the same, the document is refused.
    template <class Value>
    static bool parse_failed(const Ctx&, tag::attribute::width, const Value&) {
        throw BrokenDocument();
    }
    template <class Value>
    static bool parse_failed(const Ctx&, tag::attribute::height, const Value&) {
        throw BrokenDocument();
    }
    template <class... A>
    static bool unknown_element(const Ctx&, const A&...) { return true; }
    template <class... A>
    static bool unknown_attribute(const Ctx&, const A&...) { return true; }
    template <class... A>
    static bool unexpected_attribute(const Ctx&, const A&...) { return true; }
    template <class... A>
    static bool required_attribute_not_found(const Ctx&, const A&...) { return true; }
    template <class... A>
    static bool parse_failed(const Ctx&, const A&...) { return true; }
    template <class... A>
    static bool unexpected_element(const Ctx&, const A&...) { return true; }
    template <class... A>
    static bool negative_value(const Ctx&, const A&...) { return true; }
};

// A path's data and a polyline's points are read after every other attribute of the
// element, so that its transform is known before the first point arrives. Style sheets
// are not read: only geometry is imported.
struct AttributeOrder {
    static const bool parse_style = false;
    static const bool css_hides_presentation_attribute = false;
    using get_priority_attributes_by_element = boost::mpl::always<boost::mpl::empty_sequence>;
    using get_deferred_attributes_by_element = boost::mpl::if_<
        boost::mpl::has_key<boost::mpl::set<tag::element::path, tag::element::polyline, tag::element::polygon>,
                            boost::mpl::_1>,
        boost::mpl::vector<tag::attribute::d, tag::attribute::points>, boost::mpl::empty_sequence>;
    using get_required_attributes_by_element = boost::mpl::quote1<svgpp::traits::element_required_attributes>;
};

using ProcessedElements =
    boost::mpl::set<tag::element::svg, tag::element::g, tag::element::a, tag::element::switch_, tag::element::path,
                    tag::element::rect, tag::element::circle, tag::element::ellipse, tag::element::line,
                    tag::element::polyline, tag::element::polygon>::type;

template <class Set, class Attribute>
using With = typename boost::mpl::insert<Set, Attribute>::type;
using ProcessedAttributes =
    With<With<With<With<With<With<With<svgpp::traits::shapes_attributes_by_element, tag::attribute::transform>,
                                   boost::mpl::pair<tag::element::svg, tag::attribute::x>>,
                              boost::mpl::pair<tag::element::svg, tag::attribute::y>>,
                         boost::mpl::pair<tag::element::svg, tag::attribute::width>>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::height>>,
               boost::mpl::pair<tag::element::svg, tag::attribute::viewBox>>,
          boost::mpl::pair<tag::element::svg, tag::attribute::preserveAspectRatio>>;

using Traversal = svgpp::document_traversal<
    svgpp::processed_elements<ProcessedElements>, svgpp::processed_attributes<ProcessedAttributes>,
    // path form by context (above); basic shapes become paths by default
    svgpp::viewport_policy<svgpp::policy::viewport::as_transform>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<Context>>,
    svgpp::attribute_traversal_policy<AttributeOrder>,
    svgpp::error_policy<LenientErrors<Context>>>;

// Element depth of the tree, walked without recursion.
size_t depthOf(const pugi::xml_node& root, size_t limit) {
    size_t deepest = 0, depth = 1;
    pugi::xml_node n = root;
    for (;;) {
        deepest = std::max(deepest, depth);
        if (deepest > limit) return deepest;
        if (pugi::xml_node child = n.first_child()) {
            n = child;
            ++depth;
            continue;
        }
        while (n != root && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n == root) return deepest;
        n = n.next_sibling();
    }
}

// The size the root's percentages and a missing width or height refer to: its viewBox.
void rootViewBox(const pugi::xml_node& svg, double& width, double& height) {
    width = height = 100;
    double x = 0, y = 0, w = 0, h = 0;
    const char* box = svg.attribute("viewBox").value();
    if (std::sscanf(box, "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &x, &y, &w, &h) == 4 && std::isfinite(w) &&
        std::isfinite(h) && w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

// Occurrences of c in the text, counted no further than one past limit.
size_t countUpTo(const char* text, size_t length, char c, size_t limit) {
    size_t n = 0;
    const char* const end = text + length;
    for (const char* p = text; p < end && n <= limit; ++n, ++p) {
        p = static_cast<const char*>(std::memchr(p, c, size_t(end - p)));
        if (p == nullptr) break;
    }
    return n;
}

// The parser's copy of the text (it writes into what it parses), on pages of its own asked to
// be large ones and faulted in at once: tens of megabytes written for the first time cost a
// fault every 4 KiB otherwise. Empty where no such pages are to be had.
class TextCopy {
public:
    TextCopy(const char* text, size_t length) {
        if (length == 0) return;
        // Mapped a large page longer and cut to start on a large page's start, so that no part
        // of it but its tail is left to small pages.
        constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
        const size_t mapped = length + kLargePage;
        void* const p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return;
        const uintptr_t begin = reinterpret_cast<uintptr_t>(p);
        const uintptr_t aligned = (begin + kLargePage - 1) & ~(kLargePage - 1);
        const uintptr_t end = (aligned + length + 4095) & ~uintptr_t(4095);
        if (aligned > begin) munmap(p, aligned - begin);
        if (begin + mapped > end) munmap(reinterpret_cast<void*>(end), begin + mapped - end);
        m_data = reinterpret_cast<char*>(aligned);
        m_length = end - aligned;
#ifdef MADV_HUGEPAGE
        madvise(m_data, m_length, MADV_HUGEPAGE);
#endif
        utils::prefaultPages(m_data, m_data + length, 0);
        std::memcpy(m_data, text, length);
    }
    ~TextCopy() {
        if (m_data) munmap(m_data, m_length);
    }
    TextCopy(const TextCopy&) = delete;
    TextCopy& operator=(const TextCopy&) = delete;

    char* data() const { return m_data; }

private:
    char* m_data = nullptr;
    size_t m_length = 0;
};

}  // namespace

SdkError SvgReader::read(const char* text, size_t length, const ShapeSink& sink, const SvgReadLimits& limits) {
    // Counted before parsing: every element opens with '<' and every attribute has '=', so
    // the tree can hold no more than these.
    if (countUpTo(text, length, '<', limits.maxNodes) > limits.maxNodes ||
        countUpTo(text, length, '=', limits.maxNodes) > limits.maxNodes)
        return err::kTooManyItems;
    const TextCopy copy(text, length);  // outlives the document, which points into it
    pugi::xml_document doc;
    const unsigned options = pugi::parse_default & ~pugi::parse_pi & ~pugi::parse_comments;
    const bool parsed = copy.data() ? bool(doc.load_buffer_inplace(copy.data(), length, options))
                                    : bool(doc.load_buffer(text, length, options));
    if (!parsed) return err::kParserFailed;
    const pugi::xml_node root = doc.document_element();
    if (!root || svg_pugixml::localName(root.name()) != svg_pugixml::range("svg") || !svg_pugixml::isSvgElement(root))
        return err::kParserFailed;
    if (depthOf(root, limits.maxDepth) > limits.maxDepth) return err::kTooManyItems;

    double width = 0, height = 0;
    rootViewBox(root, width, height);
    Context context(sink, limits, width, height);
    try {
        Traversal::load_document(root, context);
    } catch (const LimitExceeded&) {
        return err::kTooManyItems;
    } catch (const FarOut&) {
        return err::kOutOfRange;
    } catch (const std::bad_alloc&) {
        return err::kNoMemory;
    } catch (const std::exception&) {
        return err::kParserFailed;
    }
    return 0;
}
