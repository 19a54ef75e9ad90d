/*
 * Settles the text rectangle first and derives the frame from it: 15 pixels with insetY 3 leave 9,
 * grown to a 16-pixel row, framed at 22.
 */
#include "stats/framed_text.h"

#include "toolkit/input_box.h"

TStaticText& InsertFramedText(TGroup& group, const TRect& frame, int insetX, int insetY, std::string text) {
  const TRect textArea = TStaticText::WholeRows(frame.Grown(-insetX, -insetY));
  group.Insert(std::make_unique<TSunkenFrame>(textArea.Grown(insetX, insetY)));
  return group.Insert(std::make_unique<TStaticText>(textArea, std::move(text)));
}
