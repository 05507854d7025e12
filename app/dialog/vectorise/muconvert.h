// Writes every page of a document that MuPDF opens (a PDF among others) as one SVG file per page.
#pragma once

// input: the document's file name (UTF-8 bytes, as the file system takes them); output: the
// pattern of the pages' files: "%d" (or "%03d") is replaced by the page number, otherwise the
// number goes before the last dot ("pdf.svg" gives pdf1.svg, pdf2.svg, ...). Returns the page
// count when every page was written, 0 on any failure (pages written before a failing page stay).
// Runs one conversion at a time: a second caller waits.
int muconvert_png(char* input, char* output);
