/*
 * Turns level document text into XMLLevel records and back, and moves that text to and from disk.
 * Load and both LoadFromResources overloads end in Parse, which normalises the text, lets pugixml
 * build a tree and has Reader copy the known elements into a record. ToXml builds such a tree from
 * a record and Save puts its text on disk. Errors found in the text carry line, column and offset,
 * while errors about the file or its size carry only the source name. Numbers must be whole 32-bit
 * integers, but their ranges are not checked here.
 */
#include "levels/XMLLevel.h"

#include "platform/StdCharconv.h"
#include <fstream>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "levels/LevelDocumentError.h"
#include "platform/Log.h"

namespace hp {

namespace {

// The document's text as the parser sees it: no byte-order mark and LF line
// ends only, so that parser offsets give the line and column of the source.
std::string normalise(std::string_view text) {
    // The casts are needed where char is signed: the byte 0xEF would then compare as -17 and the
    // mark would not be recognised.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
        text.remove_prefix(3);
    }
    // Most documents have LF line ends already: taken over whole.
    if (text.find('\r') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // CR LF and a lone CR both become one LF, so "a\r\nb\rc" turns into "a\nb\nc" and counts
        // as three lines in error positions.
        if (ch == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

// Walks the parsed tree and reports errors against the source text. It holds views only, so the
// buffer and the source name must outlive it. The buffer must be the normalised text and not the
// parser's working copy, which in-place parsing overwrites.
class Reader {
public:
    Reader(std::string_view buffer, std::string_view source) : buffer_(buffer), source_(source) {}

    [[noreturn]] void fail(long offset, const std::string& message) const {
        if (offset < 0 || static_cast<size_t>(offset) > buffer_.size()) offset = 0;
        int line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < static_cast<size_t>(offset); ++i) {
            if (buffer_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        const int column = static_cast<int>(static_cast<size_t>(offset) - lineStart) + 1;
        throw LevelDocumentError(std::string(source_), line, column, offset, message);
    }

    // Offset of an element's start tag ('<'), for messages.
    long where(const pugi::xml_node& node) const {
        // pugixml gives the offset of the element's name, one past the '<', or -1 when it has
        // none; the latter is reported as the start of the document.
        const ptrdiff_t name = node.offset_debug();
        return name > 0 ? static_cast<long>(name - 1) : 0;
    }

    // Trims white space, drops one leading '+', which from_chars does not accept, and requires the
    // rest to be one number. " +12 " gives 12; an empty element is refused as not a whole number.
    int integer(const pugi::xml_node& node) const {
        // Usually one piece of text; comments or CDATA sections may split it.
        std::string joined;
        // May end up viewing joined, which is therefore declared in the same scope and not inside
        // the branch that fills it.
        std::string_view text;
        const pugi::xml_node first = node.first_child();
        if (first && !first.next_sibling() && first.type() == pugi::node_pcdata) {
            text = first.value();
        } else {
            // Default parsing drops comments but leaves the text around them as separate nodes, so
            // "1<!-- x -->2" arrives in two pieces and is read as 12.
            for (pugi::xml_node c = first; c; c = c.next_sibling()) {
                if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) joined += c.value();
            }
            text = joined;
        }
        auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
        size_t b = 0, e = text.size();
        while (b < e && isSpace(text[b])) ++b;
        while (e > b && isSpace(text[e - 1])) --e;
        std::string_view digits(text.data() + b, e - b);
        // Copied before the plus sign is removed, so the message quotes what the document holds.
        const std::string shown(digits);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops without an error at the first character that is no digit, so "12a" is
        // caught only by comparing end. 2147483648 is all digits but sets result_out_of_range,
        // which picks the other wording.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            const std::string why = ec == std::errc::result_out_of_range ? "is out of the range of a 32-bit integer"
                                                                         : "is not a whole number";
            fail(where(node), "the content \"" + shown + "\" of <" + node.name() + "> " + why);
        }
        return value;
    }

    // Children may come in any order; a missing one leaves 0, and the last of a repeated one
    // counts.
    XMLTile tile(const pugi::xml_node& node) const {
        XMLTile t;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            const std::string_view name = c.name();
            if (name == "ID") t.ID = integer(c);
            else if (name == "Color") t.Color = integer(c);
            else if (name == "X") t.X = integer(c);
            else if (name == "Y") t.Y = integer(c);
        }
        return t;
    }

    XMLLevel level(const pugi::xml_node& root) const {
        XMLLevel level;
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            const std::string_view name = c.name();
            if (name == "Rows") {
                level.Rows = integer(c);
            } else if (name == "Columns") {
                level.Columns = integer(c);
            } else if (name == "TotalBalls") {
                level.TotalBalls = integer(c);
            } else if (name == "RatingScores") {
                // The list and its entries share one element name, so the inner loop looks only at
                // direct children. Assigning after the loop makes an element without entries an
                // empty list, which differs from the absent value of a document without the
                // element.
                std::vector<int> scores;
                for (pugi::xml_node s = c.first_child(); s; s = s.next_sibling()) {
                    if (s.type() == pugi::node_element && std::string_view(s.name()) == "RatingScores")
                        scores.push_back(integer(s));
                }
                level.RatingScores = std::move(scores);
            } else if (name == "Tiles") {
                // A second Tiles element replaces the tiles of the first instead of adding to
                // them, as repeated elements do for the other fields.
                level.Tiles.clear();
                for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling()) {
                    if (t.type() == pugi::node_element && std::string_view(t.name()) == "Tile")
                        level.Tiles.push_back(tile(t));
                }
            }
        }
        return level;
    }

private:
    std::string_view buffer_;
    std::string_view source_;
};

void appendInt(pugi::xml_node parent, const char* name, int value) {
    parent.append_child(name).text().set(std::to_string(value).c_str());
}

}  // namespace

namespace {

// Gives no line or column, because the size is tested before the text is parsed.
[[noreturn]] void refuseSize(std::string_view source, uintmax_t bytes) {
    throw LevelDocumentError(std::string(source), "is " + std::to_string(bytes) +
                                                      " bytes long; a level document holds at most " +
                                                      std::to_string(XMLLevel::MaxDocumentBytes) + " bytes");
}

}  // namespace

XMLLevel XMLLevel::Parse(std::string_view text, std::string_view source) {
    // Measured on the raw text, before a byte-order mark or CR is removed. Exactly 2097152 bytes
    // still pass.
    if (text.size() > MaxDocumentBytes) refuseSize(source, text.size());
    std::string buffer = normalise(text);
    // The parser works in a copy, so that error offsets can be read against the text.
    std::string work = buffer;
    Reader reader(buffer, source);
    pugi::xml_document doc;
    // Default parsing: no DOCTYPE handling, only the predefined entities.
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(work.data(), work.size(), pugi::parse_default, pugi::encoding_utf8);
    // The encoding is fixed to UTF-8, so nothing is converted and the parser's offset fits buffer
    // as well as work.
    if (!parsed) {
        reader.fail(static_cast<long>(parsed.offset),
                    std::string("the document is not well-formed XML: ") + parsed.description());
    }
    pugi::xml_node root;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        // pugixml itself accepts several elements at the top level, so the rule of a single
        // document element is kept here.
        if (root) reader.fail(reader.where(c), "the document has more than one document element");
        root = c;
    }
    if (!root) reader.fail(static_cast<long>(buffer.size()), "the document has no document element");
    if (std::string_view(root.name()) != "Level") {
        reader.fail(reader.where(root), std::string("the document element is <") + root.name() +
                                            ">, not <Level>");
    }
    return reader.level(root);
}

std::string XMLLevel::ToXml() const {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("Level");
    appendInt(root, "Rows", Rows);
    appendInt(root, "Columns", Columns);
    appendInt(root, "TotalBalls", TotalBalls);
    // Absent scores write no element and an empty list writes an empty one, so Parse gives back
    // the same state in both cases.
    if (RatingScores) {
        pugi::xml_node scores = root.append_child("RatingScores");
        for (int s : *RatingScores) appendInt(scores, "RatingScores", s);
    }
    pugi::xml_node tiles = root.append_child("Tiles");
    for (const XMLTile& t : Tiles) {
        pugi::xml_node tile = tiles.append_child("Tile");
        appendInt(tile, "ID", t.ID);
        appendInt(tile, "Color", t.Color);
        appendInt(tile, "X", t.X);
        appendInt(tile, "Y", t.Y);
    }
    std::ostringstream out;
    // The declaration comes from the node appended above; the flag only keeps pugixml from adding
    // its default one.
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

bool XMLLevel::Save(const std::filesystem::path& path) const {
    const std::string text = ToXml();
    std::error_code ec;
    // A bare file name has an empty parent path, which would fail the folder test, so the current
    // folder stands in for it.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec)) {
        throw LevelDocumentError(path.string(), "cannot be written: the folder " + folder.string() + " does not exist");
    }
    std::filesystem::path temp = path;
    // The temporary file lies beside the target, so the rename stays within one folder.
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename; Windows can refuse to rename a
        // file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw LevelDocumentError(path.string(), "cannot be written: opening " + temp.string() + " failed");
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes buffered bytes out now, so that a write error shows in the stream state before
        // the old file is replaced.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            throw LevelDocumentError(path.string(), "cannot be written: writing " + temp.string() + " failed");
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // A separate code is used because a successful remove would clear ec, whose message is
        // still needed.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw LevelDocumentError(path.string(), "cannot be written: " + ec.message());
    }
    return true;
}

std::optional<XMLLevel> XMLLevel::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    if (std::filesystem::is_directory(path, ec)) throw LevelDocumentError(path.string(), "is a folder, not a document");
    // Refused before reading when it is too long to be a level.
    if (const uintmax_t bytes = std::filesystem::file_size(path, ec); !ec && bytes > MaxDocumentBytes)
        refuseSize(path.string(), bytes);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelDocumentError(path.string(), "cannot be opened for reading");
    std::ostringstream text;
    // For an empty file this sets the fail bit on text, not on in; text stays empty and Parse
    // refuses it as a document.
    text << in.rdbuf();
    if (in.bad()) throw LevelDocumentError(path.string(), "could not be read to the end");
    return Parse(text.str(), path.string());
}

std::optional<XMLLevel> XMLLevel::LoadFromResources(std::string_view name) {
    return LoadFromResources(name, LevelResources::CurrentStore());
}

std::optional<XMLLevel> XMLLevel::LoadFromResources(std::string_view name, const LevelResources::Store& store) {
    // An empty store function counts as having no resource; calling it would throw.
    if (!store) return std::nullopt;
    const std::optional<std::string> text = store(name);
    if (!text) return std::nullopt;
    // Tested before logging, so an oversized text does not reach the log.
    if (text->size() > MaxDocumentBytes) refuseSize(name, text->size());
    Log::info("CheckXml: " + std::string(name) + ": " + *text);
    return Parse(*text, name);
}

}  // namespace hp
