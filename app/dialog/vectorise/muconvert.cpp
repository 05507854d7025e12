// The pages of a document written through MuPDF's SVG document writer, all pages in order.
#include "muconvert.h"

#include <mupdf/fitz.h>

#include <QDebug>

#include <mutex>
#include <string>

namespace {

// MuPDF's context settings are per call, but the conversion is written for one run at a time.
std::mutex g_muconvertLock;

// Settings that only reflowable formats (EPUB, HTML) use.
constexpr float kLayoutWidth = 420;
constexpr float kLayoutHeight = 595;
constexpr float kLayoutEm = 11;
constexpr int kAntialiasBits = 8;
const char* const kOutputFormat = "svg";

// Converts page number (from 1) of the open document; throws on any error. A function of its own:
// the page loop's counter stays out of reach of the error handling's jump.
[[gnu::noinline]] void writePage(fz_context* ctx, fz_document* doc, fz_document_writer* writer, int number)
{
    fz_page* page = fz_load_page(ctx, doc, number - 1);
    fz_try(ctx)
    {
        const fz_rect bounds = fz_bound_page(ctx, page);
        fz_device* dev = fz_begin_page(ctx, writer, bounds);
        fz_run_page(ctx, page, dev, fz_identity, nullptr);
        fz_end_page(ctx, writer);
    }
    fz_always(ctx) { fz_drop_page(ctx, page); }
    fz_catch(ctx) { fz_rethrow(ctx); }
}

// Converts the pages first..last (either order) of the open document; throws on any error.
void writePageRange(fz_context* ctx, fz_document* doc, fz_document_writer* writer, int first, int last)
{
    const int step = first <= last ? 1 : -1;
    for (int number = first;; number += step) {
        writePage(ctx, doc, writer, number);
        if (number == last)
            break;
    }
}

}  // namespace

int muconvert_png(char* input, char* output)
{
    if (input == nullptr || output == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(g_muconvertLock);

    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_UNLIMITED);
    if (ctx == nullptr) {
        qDebug() << "cannot create mupdf context";
        return 0;
    }
    fz_try(ctx) { fz_register_document_handlers(ctx); }
    fz_catch(ctx)
    {
        qDebug() << "cannot register document handlers:" << fz_caught_message(ctx);
        fz_drop_context(ctx);
        return 0;
    }
    fz_set_aa_level(ctx, kAntialiasBits);
    fz_set_use_document_css(ctx, 1);

    // Set inside fz_try and read after it: volatile, as the locals below.
    fz_document_writer* volatile writer = nullptr;
    fz_try(ctx) { writer = fz_new_document_writer(ctx, output, kOutputFormat, ""); }
    fz_catch(ctx)
    {
        qDebug() << "cannot create document:" << fz_caught_message(ctx);
        fz_drop_context(ctx);
        return 0;
    }

    // Read after fz_catch: locals changed inside fz_try must be volatile.
    fz_document* volatile doc = nullptr;
    volatile int pages = 0;
    volatile bool failed = false;
    fz_try(ctx)
    {
        doc = fz_open_document(ctx, input);
        if (fz_needs_password(ctx, doc) && !fz_authenticate_password(ctx, doc, ""))
            fz_throw(ctx, FZ_ERROR_GENERIC, "cannot authenticate password: %s", input);
        fz_layout_document(ctx, doc, kLayoutWidth, kLayoutHeight, kLayoutEm);
        pages = fz_count_pages(ctx, doc);
        const std::string range = "1-N";
        const char* spec = range.c_str();
        int first = 0;
        int last = 0;
        while ((spec = fz_parse_page_range(ctx, spec, &first, &last, pages)) != nullptr)
            writePageRange(ctx, doc, writer, first, last);
    }
    fz_always(ctx)
    {
        fz_drop_document(ctx, doc);
        doc = nullptr;
    }
    fz_catch(ctx)
    {
        failed = true;
        qDebug() << "muconvert_png:" << fz_caught_message(ctx);
    }

    fz_try(ctx) { fz_close_document_writer(ctx, writer); }
    fz_catch(ctx) { failed = true; }
    fz_drop_document_writer(ctx, writer);
    fz_drop_context(ctx);
    return failed ? 0 : pages;
}
