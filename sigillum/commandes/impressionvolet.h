// Prints a pane's document as one job: its whole content over the printer's
// whole printable area, page after page, nothing added.
#pragma once

class QPrinter;
class QTextDocument;

// The document is laid out as on screen, then scaled to the printer's
// resolution; lines wrap at the page's width. False when the job could not be
// started or failed.
bool imprimerDocument(const QTextDocument& doc, QPrinter& imprimante);
