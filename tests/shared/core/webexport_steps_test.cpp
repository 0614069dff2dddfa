// The steps every web export shares: page names, template fallback,
// navigation buttons, text safety in scripts, and running a plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shared/core/FileFunctions.h"
#include "shared/core/ReadingPage.h"
#include "shared/core/StringFunctions.h"
#include "shared/core/WebExport.h"
#include "shared/core/XMLRoutines.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using tavrel::ModalResult;
using tavrel::MsgType;
using tavrel::testing::FakePlatform;
using tavrel::testing::TempDir;

namespace {

// Every caption is set and every include box is ticked, so each button is built. A test that needs
// a button gone changes one entry in a copy. Help gets a caption but no address key.
ConfigValues ButtonConfig() {
  ConfigValues c;
  c.text = {{"editNextEx", "Next"},      {"editNextExURL", "next.htm"},
            {"editContents", "Contents"}, {"editContentsURL", "index.htm"},
            {"editBack", "Back"},         {"editHelp", "Help"}};
  c.checked = {{"chkIncludeNextEx", true},
               {"chkIncludeContents", true},
               {"chkIncludeBack", true},
               {"chkIncludeHelp", true}};
  return c;
}

}  // namespace

// The base is the file name with ".htm" or ".html" taken off. The welcome, code and reading names
// add "w", "c" or "r" to it. For "/home/t/web/quiz.htm" that gives "quizw.htm", "quizc.htm" and
// "quizr.htm". The folder keeps its trailing slash.
TEST(WebExportNames, BaseNameComesFromTheFileNameBeforeHtm) {
  ExportNames n = MakeExportNames("/home/t/web/quiz.htm");
  EXPECT_EQ(n.name, "quiz.htm");
  EXPECT_EQ(n.folder, "/home/t/web/");
  EXPECT_EQ(n.base, "quiz");
  EXPECT_EQ(n.welcome, "quizw.htm");
  EXPECT_EQ(n.code, "quizc.htm");
  EXPECT_EQ(n.reading, "quizr.htm");
  // PathOf puts the folder in front of a derived name. The folder already ends in "/", so no
  // separator is added.
  EXPECT_EQ(n.PathOf(n.code), "/home/t/web/quizc.htm");

  EXPECT_EQ(MakeExportNames("/x/quiz.html").code, "quizc.htm");
  // Any other extension, or nothing before ".htm", leaves the base empty. The derived names then
  // shrink to the bare suffix: "/x/quiz.txt" gives a welcome name of "w.htm".
  EXPECT_EQ(MakeExportNames("/x/quiz.txt").base, "");
  EXPECT_EQ(MakeExportNames("/x/quiz.txt").welcome, "w.htm");
  EXPECT_EQ(MakeExportNames("/x/.htm").base, "");
  // A folder named like a page plays no part in the names.
  ExportNames f = MakeExportNames("/x/unit.htm/lesson.htm");
  // Only the last part of the path is split, so the ".htm" inside "unit.htm" stays part of the
  // folder.
  EXPECT_EQ(f.folder, "/x/unit.htm/");
  EXPECT_EQ(f.PathOf(f.reading), "/x/unit.htm/lessonr.htm");
}

TEST(WebExportNames, OnlyABlankInTheBareNameCounts) {
  EXPECT_TRUE(NameHasBlank("my quiz.htm"));
  // NameHasBlank is given only the bare name from MakeExportNames. A space in the folder path
  // therefore never triggers the warning.
  EXPECT_FALSE(NameHasBlank(MakeExportNames("/my folder/quiz.htm").name));
}

TEST(WebExportNames, WebAddressesAreKnownInAnyLetterCase) {
  EXPECT_TRUE(IsWebAddress("http://example.org/r.htm"));
  EXPECT_TRUE(IsWebAddress("HtTpS://example.org/"));
  EXPECT_FALSE(IsWebAddress("www.example.org"));
  EXPECT_FALSE(IsWebAddress("<html>http://"));
  EXPECT_FALSE(IsWebAddress("http:/x"));
}

TEST(WebExportTemplates, UnreadableTemplateWarnsOnceAndUsesTheStore) {
  ExportPlan plan;
  // The argument holds a template name, the text read from disk (absent when unreadable) and the
  // built-in text. When disk text is there, it is returned and no step is queued.
  EXPECT_EQ(plan.UseTemplate({"askery.ht_", std::string("disk text"), "store"}), "disk text");
  EXPECT_TRUE(plan.steps.empty());
  // With no disk text, the built-in text is returned and one Warning step is queued. It names the
  // template and is shown later, when the plan runs.
  EXPECT_EQ(plan.UseTemplate({"askeryc.ht_", std::nullopt, "store text"}), "store text");
  // ASSERT rather than EXPECT, so steps[0] below is never read from an empty vector.
  ASSERT_EQ(plan.steps.size(), 1u);
  EXPECT_EQ(plan.steps[0].message.text, "Unable to find source file askeryc.ht_. Reverting to default.");
  EXPECT_EQ(plan.steps[0].message.type, MsgType::Warning);
  EXPECT_EQ(plan.steps[0].message.buttons, tavrel::mbOK);
  EXPECT_EQ(plan.steps[0].message.helpContext, 33000);
}

TEST(WebExportButtons, QuizButtonsFollowCaptionAndIncludeBox) {
  const NavButtons b = BuildNavButtons(ButtonConfig());
  // Each button is an INPUT whose onClick sends the parent frame to the configured address. The
  // caption is the button's VALUE.
  EXPECT_EQ(b.nextEx,
            "<INPUT TYPE=\"button\" VALUE=\"Next\" onClick=\"parent.location='next.htm'\">");
  EXPECT_EQ(b.contents,
            "<INPUT TYPE=\"button\" VALUE=\"Contents\" onClick=\"parent.location='index.htm'\">");
  // The top variant is the same button wrapped in a FORM, written to sit inside a script string.
  // Every double quote and apostrophe gets a backslash, and "</" becomes "<\/" so the closing FORM
  // tag cannot end a script.
  EXPECT_EQ(b.topNextEx,
            "<FORM><INPUT TYPE=\\\"button\\\" VALUE=\\\"Next\\\" "
            "onClick=\\\"parent.location=\\'next.htm\\'\\\"><\\/FORM>");
  // A frame may not reach its parent's history when the pages come from disk.
  EXPECT_EQ(b.back, "<INPUT TYPE=\"button\" VALUE=\"Back\" onClick=\"history.back()\">");
  // The help button ignores the configured caption and uses the [HelpCaption] and
  // [WelcomeFileName] placeholders instead. A <BR> follows it.
  EXPECT_EQ(b.help,
            "<INPUT TYPE=\"button\" VALUE=\"[HelpCaption]\" "
            "onClick=\"parent.FeedbackFrame.location='[WelcomeFileName]#help'\"><BR>");

  ConfigValues c = ButtonConfig();
  // An empty caption removes a button even with its box ticked. A cleared box removes it even with
  // a caption. Here the Next button goes through its caption and Contents through its box. Next's
  // top variant goes with it, and Back, still ticked and captioned, stays.
  c.text["editNextEx"] = "";
  c.checked["chkIncludeContents"] = false;
  c.text["editHelp"] = "";
  const NavButtons none = BuildNavButtons(c);
  EXPECT_EQ(none.nextEx, "");
  EXPECT_EQ(none.topNextEx, "");
  EXPECT_EQ(none.contents, "");
  EXPECT_EQ(none.help, "");
  EXPECT_NE(none.back, "");
}

TEST(WebExportButtons, QuotesInCaptionsAndAddressesCannotBreakTheButton) {
  ConfigValues c = ButtonConfig();
  // The caption and address mix both quote kinds and a backslash, to show the two escaping levels
  // used in one attribute.
  c.text["editNextEx"] = "Say \"next\" it's";
  c.text["editNextExURL"] = "a'b\"c\\d.htm";
  const NavButtons b = BuildNavButtons(c);
  // In VALUE only the double quote becomes &quot;. Inside the onClick string the apostrophe also
  // gets a backslash and the backslash is doubled. Worked: a'b"c\d.htm becomes a\'b&quot;c\\d.htm.
  EXPECT_EQ(b.nextEx,
            "<INPUT TYPE=\"button\" VALUE=\"Say &quot;next&quot; it's\" "
            "onClick=\"parent.location='a\\'b&quot;c\\\\d.htm'\">");
  // Top button: a script string holding the button, hence one more level.
  EXPECT_NE(b.topNextEx.find("VALUE=\\\"Say &quot;next&quot; it\\'s\\\""), std::string::npos);
  // The top variant escapes the caption's apostrophe as \' as well, so no unescaped "it's" is
  // left.
  EXPECT_EQ(b.topNextEx.find("it's"), std::string::npos);
}

TEST(WebExportButtons, MatchingButtonsAddressTheFramesetOnlyWithAReading) {
  // In Matching style, "parent." sits between [inclReading] markers. That way the button targets
  // the parent frame only when a reading frame is included.
  const NavButtons b = BuildNavButtons(ButtonConfig(), NavStyle::Matching);
  EXPECT_EQ(b.nextEx,
            "<INPUT TYPE=\"button\" VALUE=\"Next\" "
            "onClick=\"[inclReading]parent.[/inclReading]location='next.htm'\">");
  // Matching style builds neither a top Next button nor a Help button, even though both are
  // enabled in the config.
  EXPECT_EQ(b.topNextEx, "");
  EXPECT_EQ(b.help, "");
}

TEST(WebExportText, ScriptStringsSurviveQuotesBreaksAndEndTags) {
  // A backslash is doubled and an apostrophe gets a backslash, so the text can sit in a
  // single-quoted script string.
  EXPECT_EQ(ScriptString("it's a\\b"), "it\\'s a\\\\b");
  // CR and LF become the two-character escapes "\r" and "\n", so a value never spans lines.
  EXPECT_EQ(ScriptString("line1\r\nline2\n"), "line1\\r\\nline2\\n");
  // "</" becomes "<\/" and "<!" becomes "<\!", so the string cannot end its script block or open a
  // comment there.
  EXPECT_EQ(ScriptString("</script><!--x"), "<\\/script><\\!--x");
  // Double quotes and bytes above 127 pass through unchanged. Only the characters above are
  // rewritten.
  EXPECT_EQ(ScriptString("\"quoted\" \xE9"), "\"quoted\" \xE9");
}

TEST(WebExportText, PlaceholderWordsInMarkupTextAreNeverFilledLater) {
  // Only a "[" that opens a placeholder-like word is written as "&#91;". Examples are [Answers],
  // [/inclHint] and [V3BrowserVersion]. The forms a[1], [ ], [x-y] and a lone "[" stay as typed.
  const std::string text =
      MarkupText("[Answers] [/inclHint] [V3BrowserVersion] a[1] [ ] [x-y] [", TextPlace::Block);
  EXPECT_EQ(text, "&#91;Answers] &#91;/inclHint] &#91;V3BrowserVersion] a[1] [ ] [x-y] [");
  // Once the bracket is escaped, a later replacement of "[Answers]" finds nothing to change in the
  // text.
  EXPECT_EQ(XMLReplaceAll("[Answers]", "<script>", text), text);
  // AttributeValue escapes double quotes and placeholder brackets in the same way.
  EXPECT_EQ(AttributeValue("\"[strGraphicURL]\""), "&quot;&#91;strGraphicURL]&quot;");
}

TEST(WebExportText, MarkupTextIsABalancedFragmentOfTheTeachersMarkup) {
  const std::pair<std::string, std::string> cases[] = {
      // Whole markup stays as typed.
      {"<b>bold</b> <i>x</i><BR><a href=\"a.htm\">a</a> <img src=\"p.png\">",
       "<b>bold</b> <i>x</i><BR><a href=\"a.htm\">a</a> <img src=\"p.png\">"},
      {"<iframe src=\"v.htm\"></iframe><!-- note --> <SCRIPT>f()</Script>",
       "<iframe src=\"v.htm\"></iframe><!-- note --> <SCRIPT>f()</Script>"},
      {"<style>b{}</style><title>t</title><textarea>x</textarea>",
       "<style>b{}</style><title>t</title><textarea>x</textarea>"},
      {"<svg viewBox=\"0 0 2 2\"><circle r=\"1\"></circle></svg><math><mi>x</mi></math>",
       "<svg viewBox=\"0 0 2 2\"><circle r=\"1\"></circle></svg><math><mi>x</mi></math>"},
      // What the writer makes uniform: quotes, references, implied elements.
      {"<a href=a.htm title='it\"s'>Tom & Jerry</a> 2 < 3",
       "<a href=\"a.htm\" title=\"it&quot;s\">Tom &amp; Jerry</a> 2 &lt; 3"},
      {"caf&eacute; &#321;&euro;&nbsp;&lt;", "caf\xE9 &#321;\x80&nbsp;&lt;"},
      {"<table><tr><td>1</table>", "<table><tbody><tr><td>1</td></tr></tbody></table>"},
      // A tag the end of the text cuts short is shown as typed.
      {"a<b", "a&lt;b"},
      {"x</x><a title=\"<b", "x&lt;a title=\"&lt;b"},
      // Whatever the text opens is closed within it; what it never opened is
      // left out.
      {"Title <table><tr><td>x", "Title <table><tbody><tr><td>x</td></tr></tbody></table>"},
      {"<b>x</div></td></table>y", "<b>xy</b>"},
      {"Sub <!-- x", "Sub <!-- x-->"},
      {"<ScRiPt src=x>", "<ScRiPt src=\"x\"></ScRiPt>"},
      {"Intro <script>var a=1;</script", "Intro <script>var a=1;<\\/script</script>"},
      {"<script>a</script\x0B>b", "<script>a<\\/script&#65533;>b</script>"},
      {"<script><!--<script></script>-->", "<script><\\!--<script><\\/script>--></script>"},
      {"<p>a</p></div>", "<p>a</p>"},
      {"<textarea>x<title></textarea>", "<textarea>x&lt;title&gt;</textarea>"},
      {"<PLAINTEXT>x</plaintext>", "&lt;PLAINTEXT&gt;x&lt;/plaintext&gt;"},
      // Placeholder words still never form.
      {"<b>[strTitle]</b> <!-- [Clue]", "<b>&#91;strTitle]</b> <!-- &#91;Clue]-->"},
  };
  // The content of a script or style is written as typed: the marks that
  // keep it from the page's replacements are taken out as the page is
  // finished.
  auto unmarked = [](std::string s) {
    // Rebuilds the finished page's view. Each kRawTextBracket stands for a "[" inside a script or
    // style, and the start and end marks are dropped.
    std::string out;
    for (const char c : s)
      if (c == kRawTextBracket)
        out += '[';
      else if (c != kRawTextStart && c != kRawTextEnd)
        out += c;
    return out;
  };
  for (const auto& [typed, written] : cases) {
    // The typed text must come out as the expected fragment: attributes quoted, references made
    // uniform, implied table elements added, unclosed elements closed, and stray end tags dropped.
    EXPECT_EQ(unmarked(MarkupText(typed, TextPlace::Block)), written) << typed;
    // Writing an already written fragment must change nothing, so text that passes through
    // MarkupText twice is stable.
    EXPECT_EQ(unmarked(MarkupText(written, TextPlace::Block)), written) << typed;
  }
}

TEST(WebExportText, MarkupTextHoldsOnlyItselfInItsPlace) {
  struct Case {
    const char* typed;
    TextPlace place;
    const char* written;  // the marks of raw text as "{", "}" and "^"
  };
  const Case cases[] = {
      // Line breaks: in text as <BR>, a blank line kept; not inside a table's
      // or list's structure, a pre, a textarea or an attribute, and not where
      // a block or a <BR> before it shows the break already.
      {"a\r\nb\r\n\r\nc", TextPlace::Block, "a<BR>\r\nb<BR>\r\n<BR>\r\nc"},
      {"Name:\r\n<table>\r\n<tr><td>1\r\n2</td></tr>\r\n</table>\r\nafter", TextPlace::Block,
       "Name:<BR>\r\n<table>\r\n<tbody><tr><td>1<BR>\r\n2</td></tr>\r\n</tbody></table>\r\nafter"},
      {"a\r\n\r\n<div>b</div>", TextPlace::Block, "a<BR>\r\n<BR>\r\n<div>b</div>"},
      {"<pre>a\r\nb</pre>\r\n<textarea>x\r\ny</textarea> <b title=\"p\r\nq\">t</b>", TextPlace::Block,
       "<pre>a\r\nb</pre>\r\n<textarea>x\r\ny</textarea> <b title=\"p\r\nq\">t</b>"},
      {"<ul>\r\n<li>a</li>\r\n</ul>x<br>\r\ny\r\n<p>p\r\n</p>", TextPlace::Block,
       "<ul>\r\n<li>a</li>\r\n</ul>x<br>\r\ny<BR>\r\n<p>p\r\n</p>"},
      {"tab\there", TextPlace::Block, "tab&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;here"},
      // Scripts, styles and the like as typed.
      {"<script>\r\nvar a=[1],i=0;window.v=a[i];\r\n</script><style>a[href]{}</style><xmp>caf\xE9</xmp>",
       TextPlace::Block,
       "<script>{\r\nvar a=^1],i=0;window.v=a^i];\r\n}</script><style>{a^href]{}}</style><xmp>{caf\xE9}</xmp>"},
      // Ids and names that clash with the page's get the prefix, and the
      // text's references to them follow; the others stay as typed.
      {"<a id=help href=#help>h</a><a href=#top>t</a><a href=\"p.htm#x\">p</a>"
       "<label for=\"a forms\">l</label><img usemap=#m name=getElementById>",
       TextPlace::Block,
       "<a id=\"tt-help\" href=\"#tt-help\">h</a><a href=\"#top\">t</a><a href=\"p.htm#x\">p</a>"
       "<label for=\"a tt-forms\">l</label><img usemap=\"#m\" name=\"tt-getElementById\">"},
      {"<svg><use xlink:href=\"#s\"></use><rect fill=\"url(#G2)\" id=g2></rect><use href=#g></use></svg>",
       TextPlace::Block,
       "<svg><use xlink:href=\"#s\"></use><rect fill=\"url(#tt-G2)\" id=\"tt-g2\"></rect>"
       "<use href=\"#g\"></use></svg>"},
      // What acts on the whole page is left out.
      {"<base href=x><meta charset=utf-8>b", TextPlace::Block, "b"},
      // What would close or leave the page's elements around the text.
      {"<li>France <b>x</b>", TextPlace::FormRowBlock, "France <b>x</b>"},
      {"<ul><li>own</li></ul><form>f</form>", TextPlace::FormRowBlock, "<ul><li>own</li></ul>f"},
      {"<li>A pet", TextPlace::ListItemSpan, "A pet"},
      {"<h2>Pets</h2><b><h3>x</h3></b>", TextPlace::Heading, "Pets<b><h3>x</h3></b>"},
      {"<dd>x</dd><li>y", TextPlace::Heading, "<dd>x</dd><li>y</li>"},
      {"H<sub>2</sub>O <button>b</button><img src=p.png alt=p id=Cards>", TextPlace::Card,
       "H<sub>2</sub>O b<img src=\"p.png\" alt=\"p\" id=\"tt-Cards\">"},
  };
  // Turns the three raw-text marks into "{", "}" and "^", so the expected strings can show exactly
  // where the marks go.
  auto shown = [](const std::string& s) {
    std::string out;
    for (const char c : s)
      out += c == kRawTextStart ? '{' : c == kRawTextEnd ? '}' : c == kRawTextBracket ? '^' : c;
    return out;
  };
  for (const Case& c : cases) {
    // The place says what surrounds the text on the page. It decides which wrappers are removed: a
    // list item in a form row, a top-level heading in a heading, a button on a card.
    const std::string written = MarkupText(c.typed, c.place);
    EXPECT_EQ(shown(written), c.written) << c.typed;
    // The same idempotence check as before, now run for each place.
    EXPECT_EQ(MarkupText(written, c.place), written) << c.typed;
  }
  // The page finished, raw text stands as typed, its characters unescaped.
  EXPECT_EQ(PageText(MarkupText("<xmp>caf\xE9 [x]</xmp> caf\xE9", TextPlace::Block)),
            "<xmp>caf\xE9 [x]</xmp> caf&eacute;");
}

TEST(WebExportText, IdsAndNamesStayAsTypedUnlessThePageCouldFindThem) {
  // The teacher's own script and style rule find the element.
  const std::string hint =
      "<style>#hint1{color:red}</style><button type=\"button\" "
      "onclick=\"document.getElementById('hint1').style.display='block'\">Show hint</button>"
      "<p id=\"hint1\" style=\"display:none\">P</p><a href=\"#hint1\" aria-controls=\"hint1 x\">h</a>";
  // "hint1" belongs to no page family, so the id, the style selector, getElementById, the href and
  // the aria-controls list all stay as typed and keep working together.
  EXPECT_EQ(PageText(MarkupText(hint, TextPlace::Block)), hint);
  // A page's id or name in any letter case, a whole family of the ones the
  // scripts number, a property of a document or a form.
  for (const char* clash : {"Score", "SCORE", "readingframe", "CodeFrame", "G1", "g17", "Q12", "QT3", "qn4",
                            "F2", "N9", "Mark3", "Left10", "Choice0", "0", "21", "forms", "images", "elements",
                            "submit", "action", "length", "cookie", "body", "querySelectorAll", "onclick",
                            "toString", "__proto__", "nodeName", "ELEMENT_NODE"}) {
    const std::string id = clash;
    EXPECT_TRUE(ClashesWithPage(id)) << id;
    EXPECT_EQ(MarkupText("<label for=" + id + ">l</label><input id=" + id + " name=" + id + ">",
                         TextPlace::Block),
              "<label for=\"tt-" + id + "\">l</label><input id=\"tt-" + id + "\" name=\"tt-" + id + "\">");
  }
  // What no page uses: a word, a family's word without its number, a
  // property's name in another letter case, one typed with the prefix.
  for (const char* own : {"hint1", "G", "Q1a", "x9y", "Forms", "IMAGES", "tt-forms", "tt-hint1", "help-1"}) {
    const std::string id = own;
    EXPECT_FALSE(ClashesWithPage(id)) << id;
    const std::string text = "<a href=\"#" + id + "\" id=\"" + id + "\" name=\"" + id + "\">a</a>";
    EXPECT_EQ(MarkupText(text, TextPlace::Block), text);
  }
  // A text written twice comes out the same.
  const std::string twice = MarkupText("<i id=forms></i><i id=tt-forms></i><a href=#forms>a</a>", TextPlace::Block);
  EXPECT_EQ(twice, "<i id=\"tt-forms\"></i><i id=\"tt-forms\"></i><a href=\"#tt-forms\">a</a>");
  EXPECT_EQ(MarkupText(twice, TextPlace::Block), twice);
}

TEST(WebExportText, WhatLeavesADrawingOrFormulaStandsWhereABrowserShowsIt) {
  const struct {
    const char* typed;
    const char* written;
    const char* shown;
  } cases[] = {
      {"<svg width=20 height=20><circle cx=10 cy=10 r=\"5\"/><p>Which shape is this?</p>",
       "<svg width=\"20\" height=\"20\"><circle cx=\"10\" cy=\"10\" r=\"5\"></circle></svg>"
       "<p>Which shape is this?</p>",
       "Which shape is this?"},
      {"<math><mi>x</mi><mo>=</mo><mn>2</mn><p>Now solve the equation.</p></math>",
       "<math><mi>x</mi><mo>=</mo><mn>2</mn></math><p>Now solve the equation.</p>", "x=2 Now solve the equation."},
      {"<svg><p>x</p></svg>y", "<svg></svg><p>x</p>y", "x y"},
      {"<svg><g><b>bold</b> and <font color=red>red</font></g></svg>",
       "<svg><g></g></svg><b>bold</b> and <font color=\"red\">red</font>", "bold and red"},
      {"<svg><font>f</font></svg>", "<svg><font>f</font></svg>", "f"},
      // The end tags that leave too.
      {"<svg></p >x</svg>y", "<svg></svg><p></p>xy", "xy"},
      {"<svg><g></BR class=\">\">x", "<svg><g></g></svg><br>x", "x"},
      {"<math><mi>m</p></mi></math>", "<math><mi>m<p></p></mi></math>", "m"},
      // Where HTML may stand inside, it stays inside.
      {"<svg><foreignObject><p>a</p></foreignObject></svg>",
       "<svg><foreignObject><p>a</p></foreignObject></svg>", "a"},
      {"a<math><annotation-xml encoding=\"text/html\"><div>b</div></annotation-xml></math>",
       "a<math><annotation-xml encoding=\"text/html\"><div>b</div></annotation-xml></math>", "a"},
      {"<math><annotation-xml><div>c</div></annotation-xml></math>",
       "<math><annotation-xml></annotation-xml></math><div>c</div>", "c"},
      // What describes a drawing or a formula shows nowhere; a drawing's own
      // title reads in place of the drawing.
      {"A<svg><desc>D</desc><metadata>M</metadata><text>X<title>T</title></text></svg>"
       "<math><semantics><mn>2</mn><annotation>N</annotation></semantics></math>",
       "A<svg><desc>D</desc><metadata>M</metadata><text>X<title>T</title></text></svg>"
       "<math><semantics><mn>2</mn><annotation>N</annotation></semantics></math>",
       "AX2"},
      {"A <svg><desc>D</desc><title>a red circle</title><text>X</text></svg>!",
       "A <svg><desc>D</desc><title>a red circle</title><text>X</text></svg>!", "A a red circle!"},
  };
  // A drawing or formula is written the same way in a block, a form row and a list item, so the
  // three places are checked against one expected fragment.
  for (const auto& c : cases) {
    // HTML elements such as p, b and a font with attributes end the open svg or math. The writer
    // closes the drawing and places them after it. A bare font stays inside.
    for (const TextPlace place : {TextPlace::Block, TextPlace::FormRowBlock, TextPlace::ListItemSpan}) {
      const std::string written = MarkupText(c.typed, place);
      EXPECT_EQ(written, c.written) << c.typed;
      EXPECT_EQ(MarkupText(written, place), written) << c.typed;
    }
    // ShownText uses the typed text. It drops desc, metadata, annotation, annotation-xml content
    // and a title inside text. A title directly in the svg is read in the drawing's place.
    EXPECT_EQ(ShownText(c.typed), c.shown) << c.typed;
  }
}

TEST(WebExportText, ShownTextIsWhatAReaderSeesOfTheMarkup) {
  // A line break, <br> and the edges of blocks as one blank; inline
  // elements add nothing.
  EXPECT_EQ(ShownText("Capitals<br>of Europe"), "Capitals of Europe");
  EXPECT_EQ(ShownText("Paris<BR>France"), "Paris France");
  EXPECT_EQ(ShownText("<p>France</p><p>(Europe)</p>"), "France (Europe)");
  EXPECT_EQ(ShownText("Par<b>is</b> <span>a</span><a href=x>b</a>"), "Paris ab");
  EXPECT_EQ(ShownText(" <div> a </div>\r\n\r\n<ul><li>b<li>c</ul><table><tr><td>d<td>e<tr><th>f</table><h2>g</h2>h "),
            "a b c d e f g h");
  EXPECT_EQ(ShownText("x<br><br>\r\n<p></p>y<hr>z"), "x y z");
  // The result is itself markup: "&" and "<" come back as references, "[" is escaped as in
  // MarkupText, and numeric references are kept.
  EXPECT_EQ(ShownText("<i>Tom</i> & <b>Jerry</b>"), "Tom &amp; Jerry");
  EXPECT_EQ(ShownText("2 < 3, a<b"), "2 &lt; 3, a&lt;b");
  // Comments and scripts show nothing. An image shows its alt text, escaped.
  EXPECT_EQ(ShownText("<!-- a > b -->x<img alt=\"a>b\" src=p.png><script>y</script>"), "xa&gt;b");
  EXPECT_EQ(ShownText("line\r\nbreak [1] &#321;"), "line break &#91;1] &#321;");
  // The text a browser offers in place of pictures and hidden elements.
  EXPECT_EQ(ShownText("<img src=\"red.png\" alt=\"red\"> <IMG SRC=f.png TITLE='Flag &amp; pole'>"),
            "red Flag &amp; pole");
  // An empty alt wins over the title, so the second image shows nothing.
  EXPECT_EQ(ShownText("a<img src=x.png alt=\" b \">c<img src=y.png alt=\"\" title=t>"), "a b c");
  // hidden, or aria-hidden=true in any case, removes the element and everything in it, including
  // an image's alt. aria-hidden=false hides nothing.
  EXPECT_EQ(ShownText("x<span hidden>y</span><b aria-hidden=TRUE>z<img alt=w></b>"
                      "<i aria-hidden=false>v</i><p hidden>u</p>"),
            "xv");
  // Nothing but markup: shown as typed, or left blank for a page's title.
  EXPECT_EQ(ShownText("<img src=p.png>"), "&lt;img src=p.png&gt;");
  EXPECT_EQ(ShownText("<img src=p.png>", false), "");
}

TEST(WebExportText, AnUntitledPageTakesTheKindWordAndHidesItsEmptyHeadings) {
  const std::string page =
      "<html><head><title> </title></head><body><h1 id=\"T\">\r\n</h1><H1>x</H1><h1></h1><h10>";
  // A title that is only blanks and line breaks counts as none. The page's blank <title> then gets
  // the kind word.
  const std::string untitled = FinishPage(page, " \r\n", "Quiz");
  EXPECT_NE(untitled.find("<title>Quiz</title>"), std::string::npos);
  // An h1 holding nothing but whitespace gets hidden, keeping its other attributes. An h1 with
  // text and the unrelated <h10> are untouched.
  EXPECT_NE(untitled.find("<h1 id=\"T\" hidden>\r\n</h1><H1>x</H1><h1 hidden></h1><h10>"),
            std::string::npos);
  // A title, even one that is all markup, keeps every heading shown.
  const std::string titled = FinishPage(page, "<img src=\"logo.png\">", "Quiz");
  EXPECT_EQ(titled.find("hidden"), std::string::npos);
  EXPECT_NE(titled.find("<title>Quiz</title>"), std::string::npos);
  // A page with a non-blank <title> of its own keeps it.
  EXPECT_NE(FinishPage("<title>Mine</title>", "", "Quiz").find("<title>Mine</title>"),
            std::string::npos);
}

TEST(WebExportText, SafeAssignmentKeepsTheChunksOfPlainValues) {
  // The cases cover an empty value, an apostrophe, and lengths on each side of 100. One has
  // backslashes at the end, one is all apostrophes. For values with no "</" and no line break, the
  // safe form must equal the plain assignment.
  for (const std::string& v : {std::string(), std::string("it's"), std::string(100, 'a'),
                               std::string(101, 'b'), std::string(99, 'c') + "\\\\\\",
                               std::string(250, '\'')}) {
    EXPECT_EQ(SafeJSStringAssignment("A[0]", v), MakeJSStringAssignment("A[0]", v)) << v;
  }
  const std::string longValue = std::string(99, 'x') + "</script>" + std::string(5, 'y') + "\r\n";
  const std::string s = SafeJSStringAssignment("A", longValue);
  // For a value over the chunk length that holds "</script>" and CR LF, no "</" remains anywhere
  // in the output.
  EXPECT_EQ(s.find("</"), std::string::npos);
  // The only line break is the one between the two statements.
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1);
  // The output is two statements, "A=...;" and "A+='...". The CR LF between them holds the only
  // newline, and the value's own CR LF is escaped as "\r\n".
  EXPECT_EQ(s.find('\n'), s.find("\r\nA+='") + 1);
  EXPECT_NE(s.find("\\r\\n';"), std::string::npos);
}

TEST(WebExportText, FileNamesBecomeSafeRelativeAddresses) {
  // Safe names are kept. Apostrophe, space, "#", "?", "&", double quote and backslash are
  // percent-encoded, so none can end an attribute, start a fragment or start a query.
  EXPECT_EQ(FileNameAsAddress("quizw.htm"), "quizw.htm");
  EXPECT_EQ(FileNameAsAddress("John's #1 quiz?&\"\\.htm"),
            "John%27s%20%231%20quiz%3F%26%22%5C.htm");
  // The bytes the folder holds: UTF-8, whatever form the name is held in (a
  // letter beyond the code page, a literal "&#...;", a byte that is no UTF-8).
  EXPECT_EQ(FileNameAsAddress("caf\xE9 w;1.htm"), "caf%C3%A9%20w%3B1.htm");
  // A literal numeric reference in the name is turned into its UTF-8 bytes. An encoded "&#38;" is
  // read only once, so the "#26085;" after it is encoded as plain characters.
  EXPECT_EQ(FileNameAsAddress("quiz&#26085;w.htm"), "quiz%E6%97%A5w.htm");
  EXPECT_EQ(FileNameAsAddress("quiz&#38;#26085;w.htm"), "quiz%26%2326085%3Bw.htm");
  EXPECT_EQ(FileNameAsAddress("a&#56575;[b]%.htm"), "a%FF%5Bb%5D%25.htm");
  // No scheme before a colon, and no character that browsers drop.
  EXPECT_EQ(FileNameAsAddress("unit1:quizc.htm"), "unit1%3Aquizc.htm");
  EXPECT_EQ(FileNameAsAddress("a\tb\x7F.htm"), "a%09b%7F.htm");
  // AttributeValue escapes only the double quote. An apostrophe is fine inside a double-quoted
  // attribute.
  EXPECT_EQ(AttributeValue("a\"b'c"), "a&quot;b'c");
}

// Each test gets a fake platform that records messages, scripted answers, opened files and cursor
// state, plus a temporary folder for the written pages.
class WebExportRun : public ::testing::Test {
 protected:
  FakePlatform ui;
  TempDir dir;

  // Four Write steps with a template warning queued between the root and the welcome page. The
  // root is written second but listed first through ListEntry::Front. The others append in write
  // order.
  ExportPlan FramesLikePlan() {
    ExportPlan plan;
    plan.programName = "Askery";
    plan.rootPath = dir.File("quiz.htm");
    plan.rootName = "quiz.htm";
    plan.steps.push_back(ExportStep::Write(dir.File("quizr.htm"), "r", "quizr.htm",
                                           ListEntry::AppendLine, "Unable to save file: quizr.htm"));
    plan.steps.push_back(ExportStep::Write(dir.File("quiz.htm"), "root", "quiz.htm",
                                           ListEntry::Front, "Unable to save file: quiz.htm"));
    plan.Warn("Unable to find source file askeryw.ht_. Reverting to default.", 33000);
    plan.steps.push_back(ExportStep::Write(dir.File("quizw.htm"), "w", "quizw.htm",
                                           ListEntry::AppendLine, "Unable to save file: quizw.htm"));
    plan.steps.push_back(ExportStep::Write(dir.File("quizc.htm"), "c", "quizc.htm",
                                           ListEntry::AppendLine, "Unable to save file: quizc.htm"));
    return plan;
  }
};

TEST_F(WebExportRun, WritesPagesListsThemAndOffersToOpenTheRoot) {
  // One scripted answer is used by the warning. Yes on the report then opens the root file.
  ui.Answer(ModalResult::OK).Answer(ModalResult::Yes);
  const ExportOutcome out = RunExportPlan(FramesLikePlan(), nullptr);
  EXPECT_EQ(out.list, "quiz.htm\r\nquizr.htm\r\nquizw.htm\r\nquizc.htm");
  // The writer adds CR LF after the page text, so "c" is saved as "c\r\n".
  EXPECT_EQ(dir.Read("quizc.htm"), "c\r\n");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Unable to find source file askeryw.ht_. Reverting to default.");
  // The report lists every written file, names the root and asks to view it. In this multi-page
  // form it offers Yes, No and Cancel.
  EXPECT_EQ(ui.messages[1].text,
            "Askery has created the following files:\r\n\r\nquiz.htm\r\nquizr.htm\r\nquizw.htm\r\n"
            "quizc.htm\r\n\r\nThe root file name is quiz.htm. If this file is loaded into a "
            "browser, the quiz should appear.\r\n\r\nWould you like to view the quiz now?");
  EXPECT_EQ(ui.messages[1].type, MsgType::Information);
  EXPECT_EQ(ui.messages[1].buttons, tavrel::mbYesNoCancel);
  EXPECT_EQ(ui.messages[1].helpContext, 6000);
  EXPECT_EQ(ui.opened, std::vector<std::string>{dir.File("quiz.htm")});
}

TEST_F(WebExportRun, AFailedWriteIsReportedAndLeftOffTheList) {
  ui.Answer(ModalResult::OK).Answer(ModalResult::No);
  int calls = 0;
  const ExportOutcome out =
      RunExportPlan(FramesLikePlan(), nullptr, [&](const std::string& path, const std::string&) {
        ++calls;
        return path.find("quizr") == std::string::npos && path.find("quizw") == std::string::npos;
      });
  EXPECT_EQ(calls, 4);
  // Failed pages are left out of the list. The root still comes first.
  EXPECT_EQ(out.list, "quiz.htm\r\nquizc.htm");
  // The failure messages come in write order, with the queued warning between them at index 1.
  EXPECT_TRUE(ui.messages[0].plain);
  EXPECT_EQ(ui.messages[0].text, "Unable to save file: quizr.htm");
  EXPECT_EQ(ui.messages[2].text, "Unable to save file: quizw.htm");
  EXPECT_TRUE(out.reported);
  // Answering No to the report opens nothing, even though the root was written.
  EXPECT_TRUE(ui.opened.empty());
}

TEST_F(WebExportRun, WithoutTheRootPageTheReportOffersNothingToOpen) {
  ui.Answer(ModalResult::OK).Answer(ModalResult::OK);
  const ExportOutcome out =
      RunExportPlan(FramesLikePlan(), nullptr, [](const std::string& path, const std::string&) {
        // Every path holding "quiz.htm" fails, which here is only the root.
        return path.find("quiz.htm") == std::string::npos;
      });
  EXPECT_FALSE(out.rootWritten);
  ASSERT_EQ(ui.messages.size(), 3u);
  // Without the root, the report lists the other pages only, with no root line and no question,
  // and offers only OK.
  EXPECT_EQ(ui.messages[2].text,
            "Askery has created the following files:\r\n\r\nquizr.htm\r\nquizw.htm\r\nquizc.htm");
  EXPECT_EQ(ui.messages[2].buttons, tavrel::mbOK);
  EXPECT_TRUE(ui.opened.empty());

  // Nothing written: no report at all.
  ui.ClearRecords();
  ui.Answer(ModalResult::OK);
  // When every write fails, no report is shown. The last message is the failure of the last page
  // in the plan.
  const ExportOutcome none = RunExportPlan(
      FramesLikePlan(), nullptr, [](const std::string&, const std::string&) { return false; });
  EXPECT_FALSE(none.reported);
  EXPECT_EQ(ui.messages.back().text, "Unable to save file: quizc.htm");
}

TEST_F(WebExportRun, AStoppingFailureEndsWithoutReportAndTheCursorBack) {
  ExportPlan plan;
  plan.programName = "Askery";
  plan.rootPath = "/no/such/folder/quiz.htm";
  plan.multiPage = false;
  ExportStep write = ExportStep::Write(plan.rootPath, "page", "quiz.htm", ListEntry::None,
                                       "Unable to save file: /no/such/folder/quiz.htm");
  // stopOnFailure ends the run at this step. restoreCursorBefore puts the normal cursor back
  // before the failure message is shown.
  write.stopOnFailure = true;
  write.restoreCursorBefore = true;
  plan.steps.push_back(write);
  {
    tavrel::BusyCursor busy;
    EXPECT_TRUE(ui.busy);
    // The busy cursor is passed in so the run can restore it. The check below shows it is no
    // longer busy while the BusyCursor object is still in scope.
    const ExportOutcome out = RunExportPlan(plan, &busy);
    EXPECT_FALSE(out.reported);
    EXPECT_FALSE(ui.busy);
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message adds the system's reason for the failure after a CR LF.
  EXPECT_EQ(ui.messages[0].text,
            "Unable to save file: /no/such/folder/quiz.htm\r\nNo such file or directory");
}

TEST_F(WebExportRun, SinglePageReportAndAFailureToOpenTheRoot) {
  ExportPlan plan;
  plan.programName = "Askery";
  plan.rootPath = dir.File("one.htm");
  plan.multiPage = false;
  // The single-page report uses the plan's own buttons, here Yes and No instead of the default.
  plan.reportButtons = tavrel::mbYesNo;
  plan.steps.push_back(
      ExportStep::Write(plan.rootPath, "x", "one.htm", ListEntry::None, "Unable to save file: x"));
  ui.SetShellOpenFails(true);
  ui.Answer(ModalResult::Yes);
  RunExportPlan(plan, nullptr);
  ASSERT_EQ(ui.messages.size(), 2u);
  // A single page is named by its full path, with no root line, since there is only one file.
  EXPECT_EQ(ui.messages[0].text, "Askery has created the following file:\r\n\r\n" + plan.rootPath +
                                     "\r\n\r\nIf this file is loaded into a browser, the quiz "
                                     "should appear.\r\n\r\nWould you like to view the quiz now?");
  EXPECT_EQ(ui.messages[0].buttons, tavrel::mbYesNo);
  EXPECT_TRUE(ui.messages[1].plain);
  // When opening the root fails, a plain message follows that starts with the fixed text; the rest
  // of it is not checked.
  EXPECT_EQ(ui.messages[1].text.rfind("Unable to run the program and load the file.", 0), 0u);
}

TEST(WebExportBlank, OnlyYesGoesOn) {
  FakePlatform ui;
  // Three questions get Yes, No and Cancel in turn. Only Yes returns true.
  ui.Answer(ModalResult::Yes).Answer(ModalResult::No).Answer(ModalResult::Cancel);
  EXPECT_TRUE(AskContinueWithBlank());
  EXPECT_FALSE(AskContinueWithBlank());
  EXPECT_FALSE(AskContinueWithBlank());
  EXPECT_EQ(ui.messages[0].text,
            "Your file name contains a space. This may cause trouble if you upload it to certain "
            "servers. Do you still wish to continue?");
  EXPECT_EQ(ui.messages[0].type, MsgType::Warning);
  EXPECT_EQ(ui.messages[0].buttons, tavrel::mbYesNoCancel);
  EXPECT_EQ(ui.messages[0].helpContext, 6000);
}

// The template editor writes CR LF after every line, the last one included;
// a supplied template with other line ends would be rewritten by an Accept
// that changed nothing.
TEST(WebExportTemplates, SuppliedTemplatesHaveTheLineEndsTheEditorWrites) {
  // Counts the templates checked, so an empty or wrong folder cannot pass unnoticed.
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TAVREL_SOURCE_DIR "/templates")) {
    if (entry.path().extension() != ".ht_") continue;
    ++seen;
    // Read in binary so the stream does not translate line ends before the bytes are compared with
    // what LoadTextFile returns.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string loaded;
    ASSERT_TRUE(LoadTextFile(entry.path().string(), loaded));
    EXPECT_TRUE(bytes == loaded) << entry.path().filename() << " has line ends the editor would change";
  }
  // The folder must hold exactly twelve .ht_ files. Adding or removing a template without updating
  // this count fails the test.
  EXPECT_EQ(seen, 12);
}
