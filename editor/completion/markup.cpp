/*
 * Turns marked-up text into a list of chunks and walks that list to draw or measure it.
 * DrawMarkup, MeasureMarkup and StripMarkup all start with ParseMarkup and name the chunk kinds
 * they do not want. Drawing and measuring share DrawChunks, so their widths follow the same steps.
 * The font and colour in force live in the canvas, where chunks change them during the walk.
 * BoldParameter goes the other way and writes markup.
 */
#include "editor/completion/markup.h"

#include <QFontMetrics>
#include <QPainter>
#include <charconv>
#include <limits>
#include <optional>

#include "editor/completion/colornames.h"
#include "editor/render/glyphs.h"
#include "platform/text/wintext.h"

namespace {

// The whole text must be the number: "-4" is accepted, while "+4", " 4" and "4px" give nothing.
std::optional<int> ToInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Takes exactly a sign and a letter: "+B" adds bold, "~i" toggles italic.
std::optional<TStyleChange> ToStyleChange(std::string_view arg) {
  if (arg.size() != 2) return std::nullopt;
  TStyleChange change;
  switch (arg[0]) {
    case '+':
      change.Action = 1;
      break;
    case '-':
      change.Action = -1;
      break;
    case '~':
      change.Action = 0;
      break;
    default:
      return std::nullopt;
  }
  change.Letter = wintext::AsciiUpper(arg[1]);
  // Letting only these four letters through allows HasStyle and SetStyle to treat their default
  // case as underline.
  if (std::string_view("BISU").find(change.Letter) == std::string_view::npos) return std::nullopt;
  return change;
}

// The chunk of a complete command; nothing for an unknown or malformed one.
std::optional<TFormatChunk> CommandChunk(const std::string& name, std::string_view arg) {
  // The names are compared in upper case, so the caller must convert them first, as ParseMarkup
  // does.
  TFormatChunk chunk;
  if (name == "COLOR") {
    std::optional<TColor> color = IdentToColor(arg);
    if (!color) return std::nullopt;
    chunk.Kind = ckColor;
    chunk.Data = *color;
  } else if (name == "STYLE") {
    std::optional<TStyleChange> change = ToStyleChange(arg);
    if (!change) return std::nullopt;
    chunk.Kind = ckStyle;
    chunk.Style = *change;
  } else if (name == "COLUMN") {
    if (!arg.empty()) return std::nullopt;
    chunk.Kind = ckColumn;
  } else if (name == "HSPACE" || name == "IMAGE") {
    std::optional<int> value = ToInt(arg);
    if (!value) return std::nullopt;
    chunk.Kind = name == "HSPACE" ? ckHSpace : ckImage;
    // A negative number survives the unsigned field because DrawChunks casts it back to int:
    // "\hspace{-4}" moves 4 to the left.
    chunk.Data = static_cast<std::uint32_t>(*value);
  } else {
    return std::nullopt;
  }
  return chunk;
}

QFont::Style ItalicOf(bool on) { return on ? QFont::StyleItalic : QFont::StyleNormal; }

bool HasStyle(const QFont& font, char letter) {
  switch (letter) {
    case 'B':
      return font.bold();
    case 'I':
      return font.italic();
    case 'S':
      return font.strikeOut();
    default:
      return font.underline();
  }
}

void SetStyle(QFont& font, char letter, bool on) {
  switch (letter) {
    case 'B':
      font.setBold(on);
      break;
    case 'I':
      font.setStyle(ItalicOf(on));
      break;
    case 'S':
      font.setStrikeOut(on);
      break;
    default:
      font.setUnderline(on);
      break;
  }
}

// Text may have another width on another device, so the canvas's device is used when there is one.
int TextWidth(const TMarkupCanvas& canvas, const QString& text) {
  QFontMetrics metrics =
      canvas.Device ? QFontMetrics(canvas.Font, canvas.Device) : QFontMetrics(canvas.Font);
  return metrics.horizontalAdvance(text);
}

// Splits like the platform's comma text: commas or blanks separate, double quotes group.
std::vector<std::string> CommaElements(std::string_view text) {
  // The text `a, "b c",` gives three elements: a, b c and an empty one. Blanks alone separate too,
  // so `a b` gives two.
  std::vector<std::string> elements;
  size_t p = 0;
  auto skipBlanks = [&] {
    while (p < text.size() && text[p] > 0 && text[p] <= ' ') ++p;
  };
  skipBlanks();
  while (p < text.size()) {
    std::string element;
    if (text[p] == '"') {
      ++p;
      while (p < text.size()) {
        if (text[p] == '"') {
          // Inside quotes a doubled quote stands for one quote character and does not end the
          // element.
          if (p + 1 < text.size() && text[p + 1] == '"') {
            element += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        element += text[p++];
      }
    } else {
      while (p < text.size() && static_cast<unsigned char>(text[p]) > ' ' && text[p] != ',')
        element += text[p++];
    }
    elements.push_back(element);
    skipBlanks();
    if (p < text.size() && text[p] == ',') {
      // A comma at the very end still announces an element, which the loop would not reach.
      if (p + 1 == text.size()) elements.emplace_back();
      ++p;
      skipBlanks();
    }
  }
  return elements;
}

}  // namespace

void ParseMarkup(std::string_view text, TFormatChunkList& chunks, TChunkKinds skip) {
  // Collects literal text across escaped backslashes, so that it becomes one chunk up to the next
  // command.
  std::string pending;
  auto add = [&](TFormatChunk chunk) {
    if (!(skip & ChunkBit(chunk.Kind))) chunks.Add(std::move(chunk));
  };
  auto flush = [&] {
    if (pending.empty()) return;
    add(TFormatChunk{pending, ckText, 0, {}});
    pending.clear();
  };
  size_t p = 0;
  while (p < text.size()) {
    const size_t slash = text.find('\\', p);
    if (slash == std::string_view::npos) {
      pending.append(text.substr(p));
      break;
    }
    pending.append(text.substr(p, slash - p));
    // A doubled backslash is one literal backslash. Literal ones must be doubled, because a single
    // one starts a command that reaches to the next "}".
    if (slash + 1 < text.size() && text[slash + 1] == '\\') {
      pending += '\\';
      p = slash + 2;
      continue;
    }
    // Text before the command must enter the list first, or the command would take effect too
    // early: "a\style{+B}b" gives text, style, text.
    flush();
    const size_t open = text.find('{', slash + 1);
    // A command without its braces ends the parsing; the text from its backslash on is dropped.
    if (open == std::string_view::npos) return;
    const size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) return;
    const std::string name = wintext::AsciiUpperCase(text.substr(slash + 1, open - slash - 1));
    if (std::optional<TFormatChunk> chunk =
            CommandChunk(name, text.substr(open + 1, close - open - 1)))
      add(std::move(*chunk));
    // Continues after the "}" whether or not the command was understood, so an unknown command
    // leaves no text behind.
    p = close + 1;
  }
  flush();
}

QFont ApplyStyleChange(QFont font, const TStyleChange& change) {
  // Action 0 reverses the present state, so toggling the same letter twice restores it.
  const bool on = change.Action > 0 || (change.Action == 0 && !HasStyle(font, change.Letter));
  SetStyle(font, change.Letter, on);
  return font;
}

QFont FontWithStyles(QFont font, TFontStyles styles) {
  // Sets all four styles, on or off, so none carries over from the font passed in.
  font.setBold(styles & fsBold);
  font.setStyle(ItalicOf(styles & fsItalic));
  font.setUnderline(styles & fsUnderline);
  font.setStrikeOut(styles & fsStrikeOut);
  return font;
}

// Moves x from chunk to chunk; measuring takes the same steps without painting. Style chunks count
// in both cases, since a bold font can change the width.
int DrawChunks(TMarkupCanvas& canvas, const QRect& rect, const TFormatChunkList& chunks,
               bool measuring, const TCodeImageList* images, const TProposalColumns* columns) {
  const QFont savedFont = canvas.Font;
  const QColor savedColor = canvas.Color;
  const bool draw = !measuring && canvas.Painter;
  // -1 means that no column is in force, and column chunks are then ignored.
  int column = -1;
  if (columns && !columns->empty()) {
    column = 0;
    canvas.Font = FontWithStyles(canvas.Font, columns->front().DefaultFontStyle);
  }
  int columnStart = rect.left(), x = rect.left();
  // QRect::right() is the last pixel inside, so this is the first one outside.
  const int right = rect.right() + 1;
  for (int i = 0; i < chunks.GetCount(); ++i) {
    const TFormatChunk& chunk = chunks.GetChunk(i);
    switch (chunk.Kind) {
      case ckText: {
        const QString text = wintext::ToQt(chunk.Text);
        if (draw) {
          canvas.Painter->setFont(canvas.Font);
          canvas.Painter->setPen(canvas.Color);
          // drawText at a point expects the baseline, which lies one ascent below the top.
          const int ascent = QFontMetrics(canvas.Font, canvas.Painter->device()).ascent();
          canvas.Painter->drawText(x, rect.top() + ascent, text);
        }
        x += TextWidth(canvas, text);
        break;
      }
      case ckColor:
        if (!measuring) canvas.Color = ColorToQColor(chunk.Data);
        break;
      case ckStyle:
        canvas.Font = ApplyStyleChange(canvas.Font, chunk.Style);
        break;
      case ckColumn:
        if (column >= 0) {
          const auto& current = (*columns)[static_cast<size_t>(column)];
          // Counts from the start of the current column, not from x, so rows line up whatever
          // their text's width: with columns 80 and 50 wide from 0, the next ones start at 80 and
          // 130. The width is taken before the font changes to the next column's.
          columnStart += TextWidth(canvas, wintext::ToQt(current.BiggestWord + " "));
          x = columnStart;
          if (++column < static_cast<int>(columns->size()))
            canvas.Font = FontWithStyles(canvas.Font,
                                         (*columns)[static_cast<size_t>(column)].DefaultFontStyle);
          else
            column = -1;
        }
        break;
      case ckHSpace:
        x += static_cast<int>(chunk.Data);
        break;
      case ckImage:
        // Without an image list the image takes no room either.
        if (!images) break;
        if (draw) images->Draw(*canvas.Painter, x, rect.top(), static_cast<int>(chunk.Data));
        x += images->Width();
        break;
    }
    // Once x has passed the right edge the walk ends, so the returned x can fall short of the full
    // width. Measuring avoids this with a very wide rectangle.
    if ((chunk.Kind == ckText || chunk.Kind == ckHSpace || chunk.Kind == ckImage) && x > right)
      break;
  }
  // The canvas belongs to the caller and may serve for the next text. The painter itself keeps the
  // font and pen last set on it.
  canvas.Font = savedFont;
  canvas.Color = savedColor;
  return x;
}

void DrawMarkup(TMarkupCanvas& canvas, const QRect& rect, std::string_view text,
                const TCodeImageList* images, const TProposalColumns* columns, bool selected) {
  TFormatChunkList chunks;
  // In a selected entry the markup's colours are left out, so the canvas's own colour holds
  // throughout.
  ParseMarkup(text, chunks, selected ? ChunkBit(ckColor) : 0);
  DrawChunks(canvas, rect, chunks, false, images, columns);
}

int MeasureMarkup(TMarkupCanvas& canvas, std::string_view text, const TProposalColumns* columns,
                  const TCodeImageList* images) {
  TFormatChunkList chunks;
  ParseMarkup(text, chunks, ChunkBit(ckColor));
  // Half the largest int, so that adding a text width to x near the edge does not overflow. With
  // the left edge at 0 the final x is the width.
  constexpr int kFar = std::numeric_limits<int>::max() / 2;
  return DrawChunks(canvas, QRect(0, 0, kFar, kFar), chunks, true, images, columns);
}

std::string StripMarkup(std::string_view text) {
  TFormatChunkList chunks;
  // Skips every kind but text, so joining the chunks gives the plain text, with doubled
  // backslashes reduced to one.
  ParseMarkup(text, chunks,
              ChunkBit(ckColor) | ChunkBit(ckStyle) | ChunkBit(ckColumn) | ChunkBit(ckHSpace) |
                  ChunkBit(ckImage));
  std::string result;
  for (int i = 0; i < chunks.GetCount(); ++i) result += chunks.GetChunk(i).Text;
  return result;
}

// `a, b` with index 1 gives `a \style{~B}b\style{~B}`. The toggle makes the element stand out in a
// bold font too, and the second one restores the font. An index outside the list, such as -1,
// marks nothing.
std::string BoldParameter(std::string_view text, int index) {
  const std::vector<std::string> elements = CommaElements(text);
  std::string result;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) result += ' ';
    const bool bold = static_cast<int>(i) == index;
    if (bold) result += "\\style{~B}";
    result += elements[i];
    if (bold) result += "\\style{~B}";
  }
  return result;
}
