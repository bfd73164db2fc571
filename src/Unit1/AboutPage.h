// The About page: the icon, the About text and the version and release-date labels. Tested by
// tests/Unit1/tst_form1_window.cpp.
#pragma once

#include <QString>

class QWidget;
class TAnchors;

/// The About text: five paragraphs separated by empty lines.
QString AboutText();
/// Creates Image1, memoInfo, RzLabel4 and RzLabel3 on `page`, placed through `anchors`.
void FillAboutPage(QWidget *page, TAnchors &anchors);
