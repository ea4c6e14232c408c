// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/1_base/cp1251.h"
#include "core/1_base/source_encoding.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/exchange/bank_export.h"
#include "core/2_bank/exchange/import_markup.h"
#include "core/2_bank/exchange/import_policy.h"
#include "core/2_bank/exchange/import_source.h"
#include "core/2_bank/exchange/import_writer.h"
#include "core/2_bank/exchange/list_import.h"
#include "core/2_bank/exchange/xml_tree.h"
#include "core/2_bank/gift.h"
#include "exchange_io/expat_xml_parser.h"

namespace trivek {
namespace {

struct ImportedCase {
  ImportResult Result;
  std::string Gift;    // "" when nothing was imported
  std::string Report;  // every note, one a line, then the summary
};

ImportedCase Import(const std::string& source, ImportFormat format = ImportFormat::Detect,
                    bool split = false, const std::string& topic = "Импорт") {
  ImportedCase imported;
  imported.Result =
      ApplyImportPolicy(ReadImportSource(source, format, ExpatXmlParser()), {topic, split});
  for (const auto& note : imported.Result.Notes) {
    imported.Report += std::to_string(note.Line) + ": " + note.What + "\n";
  }
  imported.Report += ImportSummary(imported.Result) + "\n";
  if (imported.Result.Imported > 0) imported.Gift = WriteImportedGift(imported.Result);
  return imported;
}

std::string Questions(int count, const std::string& category = "") {
  std::string source = category.empty() ? "" : "$CATEGORY: " + category + "\n\n";
  for (int n = 1; n <= count; ++n) {
    source += "В" + std::to_string(n) + " {=да ~нет ~не знаю ~может быть}\n\n";
  }
  return source;
}

std::string Topics(int count) {
  std::string source;
  for (int n = 1; n <= count; ++n) source += Questions(1, "$course$/top/Т" + std::to_string(n));
  return source;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += text;
  return out;
}

// One row of what import does with each thing it meets.
struct ImportRow {
  const char* name;
  std::string source;
  int imported;
  std::vector<std::string> inGift;    // lines or parts the output must have
  std::vector<std::string> inReport;  // parts the report must have
  std::vector<std::string> notInGift = {};
  ImportFormat format = ImportFormat::Detect;
  bool split = false;
};

TEST(Import, TreatsEachThingAsTheTeacherNeeds) {
  const std::string xmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
  const std::string title81 = Repeat("ж", 81);
  const std::vector<ImportRow> rows = {
      {"category path: the last part",
       Questions(1, "$course$/top/Раздел/Баланс"),
       1,
       {"$CATEGORY: Баланс\n"},
       {"в 1 теме"},
       {"$course$"}},
      {"other contexts",
       Questions(1, "$system$/top/Система") + Questions(1, "$module$/Модуль") +
           Questions(1, "$cat2$/top/Категория"),
       3,
       {"$CATEGORY: Система\n", "$CATEGORY: Модуль\n", "$CATEGORY: Категория\n"},
       {}},
      {"colliding titles",
       Questions(1, "$course$/top/А/Итоги") + Questions(1, "$course$/top/Б/Итоги"),
       2,
       {"$CATEGORY: А / Итоги\n", "$CATEGORY: Б / Итоги\n"},
       {}},
      {"a long title is cut",
       Questions(1, "$course$/top/" + title81),
       1,
       {"$CATEGORY: " + Repeat("ж", 80) + "\n"},
       {"сокращено до 80 байт"}},
      {"no category: the given topic", Questions(2), 2, {"$CATEGORY: Импорт\n"}, {"в 1 теме"}},
      {"html: markup, breaks, entities",
       "::n::[html]<p><strong>Что</strong> такое&nbsp;&laquo;актив&raquo;?</p><p>Ответ:</p>"
       "{=<p>a<br>b</p> ~c ~d &amp; e ~f}\n",
       1,
       {"Что такое «актив»?\\nОтвет\\: {\n", "=a\\nb\n", "~d & e\n"},
       {"разметка снята"},
       {"<p>", "[html]", "&amp;", "&nbsp;"}},
      {"other markers dropped",
       "[markdown]Первый {=a ~b ~c ~d}\n\n[plain]Второй {=a ~b ~c ~d}\n\n[moodle]Третий {=a ~b ~c "
       "~d}\n",
       3,
       {"Первый {", "Второй {", "Третий {"},
       {},
       {"["}},
      {"weights that say right",
       "Q {=%100%a ~b ~c ~d}\n\nR {~%100%a ~b ~c ~d}\n\nS {~=a ~b ~c ~d}\n",
       3,
       {"=a\n~b\n~c\n~d\n"},
       {"ничего не пропущено"},
       {"%"}},
      {"zero and negative weights are wrong",
       "Q {=a ~%0%b ~%-33.3%c ~d}\n",
       1,
       {"~b\n~c\n"},
       {"штраф за неверный ответ (%-33.3%) снят"},
       {"~%"}},
      {"partial credit", "Q {~%50%a ~%50%b ~c ~d}\n", 0, {}, {"частичные баллы (%50%)"}},
      {"several right",
       "Q {=a =b ~c ~d}\n",
       0,
       {},
       {"несколько верных ответов: альтернатив 4, из них верных 2"}},
      {"feedback: the right one explains",
       "Q {=a#Верно, потому что ~b#Нет ~c ~d}\n\nR {=a#Да ~b ~c ~d ####Общее}\n",
       2,
       {"####Верно, потому что\n", "####Общее\n"},
       {"отзывы к ответам сняты; отзыв на верный ответ стал пояснением",
        "3: отзывы к ответам сняты\n"},
       {"####Да"}},
      {"missing word",
       "Сумма {=актива ~пассива ~капитала ~выручки} равна нулю.\n",
       1,
       {"Сумма _____ равна нулю. {\n"},
       {"пропуск записан как _____"}},
      {"other types by name",
       "A {TRUE}\n\nB {=один =одна}\n\nC {#42}\n\nD {=a -> 1 =b -> 2 =c -> 3}\n\nE {}\n\nF без "
       "ответов\n\nG {=a ~b ~c ~d}\n",
       1,
       {"G {"},
       {"1: пропущено: вопрос «верно/неверно»", "3: пропущено: вопрос с коротким ответом",
        "5: пропущено: вопрос с числовым ответом", "7: пропущено: вопрос на соответствие",
        "9: пропущено: вопрос-эссе", "11: пропущено: описание без ответов",
        "13: вопрос может ссылаться на пропущенное описание (строка 11)"}},
      {"pictures, sounds, platform files",
       "[html]Q <img src=\"a.png\"> {=a ~b ~c ~d}\n\nR {=<audio src=x></audio> ~b ~c ~d}\n\n"
       "S {=a ~b ~c ~@@PLUGINFILE@@/x.pdf}\n",
       0,
       {},
       {"пропущено 3: 3 — картинки, звуки, файлы"}},
      {"not one right and three wrong",
       "A {=a ~b ~c}\n\nB {=a ~b ~c ~d ~e}\n\nC {~a ~b ~c ~d}\n",
       0,
       {},
       {"1: пропущено: нужны ровно 4 альтернативы, одна верная: альтернатив 3, из них верных 1",
        "альтернатив 5, из них верных 1", "нет верного ответа: альтернатив 4, из них верных 0"}},
      {"a character Windows-1251 has not",
       Questions(3) + "Чей 中 иероглиф? {=a ~b ~c ~d}\n",
       3,
       {},
       {"пропущено: символ «中» (U+4E2D) не помещается в Windows-1251"}},
      {"most questions in another script",
       "Qué é? {=á ~b ~c ~d}\n\nOnde está? {=a ~b ~c ~d}\n\nПочему? {=a ~b ~c ~d}\n",
       1,
       {},
       {"2 вопроса из 3 написаны символами, которых нет в Windows-1251: банк хранит только "
        "русский (Windows-1251) текст",
        "1: пропущено: символ «é» (U+00E9)", "3: пропущено: символ «á» (U+00E1)"}},
      {"a character outside Windows-1251 stands as itself in the comment",
       "Чей 中 иероглиф? {=a ~b ~c ~d}\n\n" + Questions(1),
       1,
       {"// пропущено (строка 1): символ «中» (U+4E2D) не помещается в Windows-1251 — «Чей 中 "
        "иероглиф?»\n"},
       {}},
      {"alternatives over the bank's limit",
       "Q {=" + Repeat("x", 81) + " ~b ~c ~d}\n",
       0,
       {},
       {"альтернатива длиннее 80 байт (81)"}},
      {"more than 20 questions",
       Questions(22, "$course$/top/Т"),
       20,
       {"// в теме «Т» больше 20"},
       {"43: в теме «Т» больше 20 вопросов", "2 — сверх 20 вопросов в теме"},
       {"$CATEGORY: Т (2)"}},
      {"more than 20 questions, split",
       Questions(22, "$course$/top/Т"),
       22,
       {"$CATEGORY: Т\n", "$CATEGORY: Т (2)\n"},
       {"в 2 темах"},
       {},
       ImportFormat::Detect,
       true},
      {"more than 19 topics",
       Topics(20),
       19,
       {"$CATEGORY: Т19\n"},
       {"больше 19 тем: тема «Т20» и следующие не вошли", "1 — сверх 19 тем"},
       {"Т20\n"}},
      {"aiken",
       "Что такое актив?\nA) Имущество\nB) Долг\nC. Капитал\nD. Выручка\nANSWER: A\n"
       "Второй?\nA) да\nB) нет\nANSWER: B\n",
       1,
       {"$CATEGORY: Импорт\n\nЧто такое актив? {\n=Имущество\n~Долг\n~Капитал\n~Выручка\n}"},
       {"7: пропущено: нужны ровно 4 альтернативы"}},
      {"old-style pictures beside the text; an empty <image/> is none",
       xmlHead +
           "<question type=\"multichoice\"><questiontext><text>С картинкой</text>"
           "</questiontext><image>pic.png</image><image_base64>iVBORw0KGgo=</image_base64>" +
           "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b"
           "</text></answer><answer fraction=\"0\"><text>c</text></answer><answer "
           "fraction=\"0\"><text>d</text></answer></question>\n"
           "<question type=\"multichoice\"><questiontext><text>Без картинки</text>"
           "</questiontext><image/><answer fraction=\"100\"><text>a</text></answer><answer "
           "fraction=\"0\"><text>b</text></answer><answer fraction=\"0\"><text>c</text>"
           "</answer><answer fraction=\"0\"><text>d</text></answer></question>\n</quiz>\n",
       1,
       {"Без картинки {"},
       {"3: пропущено: картинка, звук или файл платформы"},
       {"С картинкой {"}},
      {"alternatives that say nothing: punctuation, repeated, empty after cleaning",
       "A {=. ~. ~. ~.}\n\nB {=да ~нет ~да ~может быть}\n\n[html]C {=&nbsp; ~b ~c ~d}\n\n"
       "D {=«…» ~b ~c ~d}\n\nE {=да ~Да ~+ ~1}\n",
       1,
       {"E {\n=да\n~Да\n~+\n~1\n}"},
       {"1: пропущено: альтернатива «.» — одни знаки препинания",
        "3: пропущено: альтернатива «да» повторяется", "5: пропущено: пустая альтернатива",
        "7: пропущено: альтернатива ««…»» — одни знаки",
        "2 — альтернативы из одних знаков, 1 — повторяющиеся альтернативы, 1 — пустой текст"}},
      {"tables and formulas are named; a lone $ is no formula",
       "[html]<table><tr><td>1</td><td>2</td></tr></table>A? {=a ~b ~c ~d}\n\n"
       "B {=\\\\(x^2\\\\) ~b ~c ~d}\n\nC $$x^2$$? {=a ~b ~c ~d}\n\n"
       "D \\\\[x\\\\] {=a ~b ~c ~d}\n\nE <math><mi>x</mi></math> {=a ~b ~c ~d}\n\n"
       "Цена $5 или $6? {=a ~b ~c ~d}\n",
       1,
       {"Цена $5 или $6? {"},
       {"1: пропущено: в вопросе таблица", "3: пропущено: в вопросе формула",
        "5: пропущено: в вопросе формула", "7: пропущено: в вопросе формула",
        "9: пропущено: в вопросе формула", "5 — таблицы и формулы"}},
      {"other types by their Russian names, counted one by one",
       xmlHead +
           "<question type=\"ddwtos\"><questiontext><text>a</text></questiontext></question>\n"
           "<question type=\"gapselect\"><questiontext><text>b</text></questiontext>"
           "</question>\n<question type=\"frob\"><questiontext><text>c</text></questiontext>"
           "</question>\n<question><questiontext><text>d</text></questiontext></question>\n"
           "</quiz>\n",
       0,
       {},
       {"3: пропущено: вопрос типа «перетаскивание в текст» (ddwtos)",
        "4: пропущено: вопрос типа «выбор пропущенных слов» (gapselect)",
        "5: пропущено: вопрос неизвестного типа «frob»", "6: пропущено: вопрос без типа",
        "1 — перетаскивание в текст, 1 — выбор пропущенных слов, 1 — тип «frob», 1 — без типа"}},
      {"aiken: Answer: gets the hint of ANSWER:",
       "Что такое актив?\nA) Имущество\nB) Долг\nC) Капитал\nD) Выручка\nAnswer: A\n",
       0,
       {},
       {"1: пропущено: строка «Answer: A»: Aiken пишет ответ как ANSWER:"}},
      {"moodle xml",
       xmlHead +
           "<question type=\"category\"><category><text>$course$/top/Баланс</text></category>"
           "</question>\n<question type=\"multichoice\"><questiontext "
           "format=\"html\"><text><![CDATA["
           "<p>Что такое <b>актив</b>?</p>]]></text></questiontext><generalfeedback "
           "format=\"html\">"
           "<text>Имущество &amp; права</text></generalfeedback><single>true</single>"
           "<shuffleanswers>0</shuffleanswers><answer fraction=\"0\"><text>Долг</text></answer>"
           "<answer fraction=\"100\"><text>Имущество</text></answer><answer fraction=\"0\">"
           "<text>Капитал</text></answer><answer fraction=\"0\"><text>Выручка</text></answer>"
           "</question>\n<question type=\"multichoice\"><questiontext><text>Несколько</text>"
           "</questiontext><single>false</single></question>\n<question type=\"calculated\">"
           "<questiontext><text>x</text></questiontext></question>\n</quiz>\n",
       1,
       {"$CATEGORY: Баланс\n\n// строка 4: разметка снята\nЧто такое актив? {\n=Имущество\n~Долг\n"
        "~Капитал\n~Выручка\n####Имущество & права\n}"},
       {"5: пропущено: можно выбрать несколько ответов (single=false)",
        "6: пропущено: вопрос типа «вычисляемый» (calculated)", "1 — вычисляемый"}},
  };
  for (const ImportRow& row : rows) {
    const ImportedCase imported = Import(row.source, row.format, row.split);
    EXPECT_EQ(imported.Result.Imported, row.imported) << row.name << "\n" << imported.Report;
    for (const auto& part : row.inGift) {
      EXPECT_NE(imported.Gift.find(part), std::string::npos)
          << row.name << ": no " << part << " in\n"
          << imported.Gift;
    }
    for (const auto& part : row.notInGift) {
      EXPECT_EQ(imported.Gift.find(part), std::string::npos) << row.name << ": " << part << " in\n"
                                                             << imported.Gift;
    }
    for (const auto& part : row.inReport) {
      EXPECT_NE(imported.Report.find(part), std::string::npos)
          << row.name << ": no " << part << " in\n"
          << imported.Report;
    }
    if (imported.Result.Imported == 0) continue;
    std::vector<std::uint8_t> bank;
    std::vector<SourceProblem> problems;
    EXPECT_TRUE(BuildBankFromGift(imported.Gift, bank, problems))
        << row.name << ": " << (problems.empty() ? "" : problems[0].What) << "\n"
        << imported.Gift;
  }
}

TEST(Import, NamesTheFormatOrWhyTheFileIsInNone) {
  struct Row {
    std::string source;
    const char* format;      // "" when the file could not be read
    const char* unreadable;  // part of the reason; "" when it was read
  } rows[] = {
      {Questions(1), "GIFT", ""},
      {"Q\nA) a\nB) b\nANSWER: A\n", "Aiken", ""},
      {"<?xml version=\"1.0\"?>\n<quiz></quiz>\n", "Moodle XML", ""},
      {"Просто письмо.\n\nБез вопросов.\n", "", "не похож ни на один из форматов импорта"},
      {"<?xml version=\"1.0\"?>\n<moodle_backup><information/></moodle_backup>\n", "Moodle XML",
       "выгрузите вопросы из банка вопросов"},
      {"<?xml version=\"1.0\"?>\n<question_categories/>\n", "Moodle XML", "резервной копии"},
  };
  for (const auto& row : rows) {
    const ImportedFile file = ReadImportSource(row.source, ImportFormat::Detect, ExpatXmlParser());
    EXPECT_EQ(file.Format, row.format) << row.source;
    if (*row.unreadable == '\0') {
      EXPECT_EQ(file.Unreadable, "") << row.source;
    } else {
      EXPECT_NE(file.Unreadable.find(row.unreadable), std::string::npos)
          << row.source << ": " << file.Unreadable;
    }
  }
  // Named, a text without questions is read as that format says.
  EXPECT_EQ(ReadImportSource("Просто письмо.\n", ImportFormat::Gift, ExpatXmlParser()).Unreadable,
            "");
}

TEST(Export, AikenPutsTheKeyWhereItsOwnOrderPutsItAndNotesJoinedLines) {
  GiftCourse course;
  course.Topics.push_back({{"Т", 1}, {}, 0});
  for (int n = 1; n <= 12; ++n) {
    CourseQuestion question;
    question.Text = {Utf8ToCp1251(std::to_string(n) + ". Вопрос " + std::to_string(n) +
                                  (n == 3 ? "\nвторая строка" : "")),
                     1};
    question.Right = {{Utf8ToCp1251("верно"), 1}};
    question.Wrong = {
        {Utf8ToCp1251("один"), 1}, {Utf8ToCp1251("два"), 1}, {Utf8ToCp1251("три"), 1}};
    course.Topics[0].Questions.push_back(question);
  }
  std::vector<std::string> notes;
  const std::string aiken = WriteAiken(course, &notes);
  std::string letters;
  for (std::size_t at = aiken.find("ANSWER: "); at != std::string::npos;
       at = aiken.find("ANSWER: ", at + 1)) {
    letters += aiken[at + 8];
  }
  ASSERT_EQ(letters.size(), 12u) << aiken;
  EXPECT_NE(letters.find_first_not_of(letters[0]), std::string::npos) << letters;
  EXPECT_NE(aiken.find("Вопрос 3 вторая строка\n"), std::string::npos) << aiken;
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("вопрос 3: переносы строк записаны пробелами"), std::string::npos);
  // The file reads back to the same questions, the wrong ones in their order.
  const ImportedCase back = Import(aiken, ImportFormat::Detect);
  EXPECT_EQ(back.Result.Imported, 12) << back.Report;
  std::size_t same = 0;
  for (std::size_t at = back.Gift.find("=верно\n~один\n~два\n~три\n"); at != std::string::npos;
       at = back.Gift.find("=верно\n~один\n~два\n~три\n", at + 1)) {
    ++same;
  }
  EXPECT_EQ(same, 12u) << back.Gift;
}

// Mojibake of a text: its UTF-8 bytes read as Windows-1251 and encoded again.
std::string EncodedTwice(const std::string& utf8) {
  return Cp1251ToUtf8(utf8);
}

TEST(Import, ReadsATeachersTypedList) {
  const std::string typed =
      "Тест по бухучёту\n\nТема 1. Баланс\n\n1. Что отражается в активе?\nа) Имущество\n"
      "б) Источники\nв) Доходы\nг) Расходы\nОтвет: а\nПояснение: актив — это имущество.\n\n"
      "2) Какой счёт активный?\n  *a) Касса\n  b) Капитал\n  c) Кредиты\n  d) Резервы\n\n"
      "Раздел 2. Счета\n3. Что такое\nсальдо?\nА. Остаток\nБ. Оборот\nВ. Проводка\nГ. Счёт\n"
      "Правильный ответ: А\n\n4. Сколько?\n1) Один\n2) Два\n3) Три\n4) Четыре\nКлюч: 2\n\n"
      "5. Где?\n+а) Здесь\nб) Там\nв) Нигде\n\n6. Что?\nа) x\nб) y\nв) z\nг) w\nОтвет: е\n";
  struct Row {
    const char* name;
    std::string source;
    ImportFormat format;
  } rows[] = {
      {"detected", typed, ImportFormat::Detect},
      {"named", typed, ImportFormat::List},
      {"encoded twice, mended", EncodedTwice(typed), ImportFormat::List},
      {"encoded twice, detected", EncodedTwice(typed), ImportFormat::Detect},
  };
  for (const auto& row : rows) {
    const ImportedFile file = ReadImportSource(row.source, row.format, ExpatXmlParser());
    EXPECT_EQ(file.Format, "список вопросов (list)") << row.name;
    const ImportedCase imported = Import(row.source, row.format);
    EXPECT_EQ(imported.Result.Imported, 4) << row.name << "\n" << imported.Report;
    for (const std::string part :
         {"$CATEGORY: Тема 1. Баланс\n",
          "Что отражается в активе? {\n=Имущество\n~Источники\n"
          "~Доходы\n~Расходы\n####актив — это имущество.\n}",
          "Какой счёт активный? {\n=Касса\n~Капитал\n", "$CATEGORY: Раздел 2. Счета\n",
          "Что такое\\nсальдо? {\n=Остаток\n", "Сколько? {\n=Два\n~Один\n~Три\n~Четыре\n"}) {
      EXPECT_NE(imported.Gift.find(part), std::string::npos) << row.name << ": " << part << "\n"
                                                             << imported.Gift;
    }
    EXPECT_NE(imported.Report.find("нужны ровно 4 альтернативы"), std::string::npos) << row.name;
    EXPECT_NE(imported.Report.find("«е» не называет ни одну из альтернатив"), std::string::npos)
        << row.name << imported.Report;
  }
  EXPECT_NE(ReadImportSource(EncodedTwice(typed), ImportFormat::List, ExpatXmlParser())
                .Notice.find("закодирован в UTF-8 дважды"),
            std::string::npos);
  EXPECT_EQ(ReadImportSource(typed, ImportFormat::List, ExpatXmlParser()).Notice, "");
}

TEST(MendDoubleEncoded, MendsTextEncodedTwiceAndLeavesTheRest) {
  struct Row {
    std::string text;
    const char* mended;  // nullptr: left as it is
    const char* how;
  } rows[] = {
      {"Р’РѕРїСЂРѕСЃ", "Вопрос", "Windows-1251"},
      {"\xC3\x90\xE2\x80\x99\xC3\x90\xC2\xBE\xC3\x90\xC2\xBF\xC3\x91\xE2\x82\xAC\xC3\x90\xC2\xBE"
       "\xC3\x91\xC2\x81",
       "Вопрос", "Windows-1252"},
      {"Вопрос", nullptr, ""},
      {"plain ASCII", nullptr, ""},
      {"Café crème", nullptr, ""},
  };
  for (const auto& row : rows) {
    std::string text = row.text;
    std::string how;
    EXPECT_EQ(MendDoubleEncoded(text, how), row.mended != nullptr) << row.text;
    EXPECT_EQ(text, row.mended != nullptr ? std::string(row.mended) : row.text);
    EXPECT_EQ(how, row.how);
  }
}

TEST(Import, SummarisesWhatWasLeftOutLargestFirst) {
  const ImportedCase imported = Import(
      "$CATEGORY: $course$/top/А\n\nA {T}\n\nB {F}\n\nC {#1}\n\nD {=a ~b ~c ~d}\n\n"
      "$CATEGORY: $course$/top/Б\n\nE {=a ~b ~c ~d}\n");
  EXPECT_EQ(ImportSummary(imported.Result),
            "импортировано 2 вопроса из 5 в 2 темах; пропущено 3: 2 — верно/неверно, 1 — "
            "числовой ответ");
}

TEST(Import, LeavesACommentWhereItSkipsOrChanges) {
  const ImportedCase imported = Import("// x\n::a::A {TRUE}\n\n::b::B {=a#fine ~b ~c ~d}\n");
  EXPECT_EQ(imported.Gift,
            "// Записано командой trivek-bank import: проверьте вопросы и соберите банк командой "
            "trivek-bank build\n\n$CATEGORY: Импорт\n\n"
            "// пропущено (строка 2): вопрос «верно/неверно» — «A»\n\n"
            "// строка 4: отзывы к ответам сняты; отзыв на верный ответ стал пояснением\n"
            "B {\n=a\n~b\n~c\n~d\n####fine\n}\n");
}

TEST(Import, ReadsEveryLineEndAndABlankLineInsideTheAnswers) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    const std::string e = end;
    const ImportedCase imported =
        Import("$CATEGORY: Т" + e + e + "Q {" + e + "=a" + e + e + "~b" + e + "~c" + e + "~d" + e +
               "}" + e + e + "R {=a ~b ~c ~d}" + e);
    EXPECT_EQ(imported.Result.Imported, 2) << imported.Report;
  }
}

// Lines of GIFT without comments and blank lines: what build reads.
std::string Content(const std::string& gift) {
  std::string out;
  std::size_t start = 0;
  while (start < gift.size()) {
    const std::size_t end = gift.find('\n', start);
    const std::string line = gift.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty() && !line.starts_with("//")) out += line + "\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

TEST(Import, RoundTripsThroughBuildAndDump) {
  const std::string source =
      "$CATEGORY: $course$/top/Баланс\n\n::1::[html]<p>1. Что такое актив?</p>{=%100%Имущество#Да "
      "~Долг ~Капитал ~Выручка}\n\n2. Второй \\{вопрос\\} {=a\\=b ~c\\~d ~e\\#f ~g:h "
      "####Пояснение\\nв две строки}\n\n$CATEGORY: $course$/top/Счета\n\n" +
      Questions(21);
  const ImportedCase first = Import(source, ImportFormat::Gift, true);
  ASSERT_EQ(first.Result.Imported, 23) << first.Report;
  std::vector<std::uint8_t> bank;
  std::vector<SourceProblem> problems;
  ASSERT_TRUE(BuildBankFromGift(first.Gift, bank, problems)) << first.Gift;
  const std::string dumped = WriteGift(CourseFromBank(bank));
  const ImportedCase again = Import(dumped, ImportFormat::Gift, true);
  EXPECT_EQ(again.Result.Notes.size(), 0u) << again.Report;
  EXPECT_EQ(again.Gift, Import(first.Gift, ImportFormat::Gift, true).Gift);
  EXPECT_EQ(Content(again.Gift), Content(first.Gift));
}

TEST(Export, ImportGivesBackTheSameQuestions) {
  const ImportedCase imported = Import(
      "$CATEGORY: $course$/top/Баланс / итоги\n\nЧто & такое <актив>? {=Имущество \"1\" ~Долг "
      "~Капитал ~Выручка ####Пояснение\\nв две строки}\n\n2. Второй {=a ~b ~c ~d}\n\n"
      "$CATEGORY: $course$/top/Счета\n\n" +
      Questions(3));
  std::vector<std::uint8_t> bank;
  std::vector<SourceProblem> problems;
  ASSERT_TRUE(BuildBankFromGift(imported.Gift, bank, problems)) << imported.Gift;
  const GiftCourse course = CourseFromBank(bank);

  const ImportedCase fromXml = Import(WriteMoodleXml(course), ImportFormat::Detect);
  std::vector<std::uint8_t> xmlBank;
  ASSERT_TRUE(BuildBankFromGift(fromXml.Gift, xmlBank, problems)) << fromXml.Report;
  EXPECT_TRUE(xmlBank == bank) << fromXml.Gift;

  // Aiken keeps the questions and their alternatives, but no topics and no explanations.
  const ImportedCase fromAiken = Import(WriteAiken(course), ImportFormat::Detect);
  ASSERT_EQ(fromAiken.Result.Imported, 5) << fromAiken.Report;
  const GiftCourse aiken = ParseGift(fromAiken.Gift, problems);
  ASSERT_TRUE(problems.empty()) << fromAiken.Gift;
  std::size_t k = 0;
  for (const auto& topic : course.Topics) {
    for (std::size_t q = 0; q < topic.Questions.size(); ++q) {
      const auto& question = topic.Questions[q];
      const auto& back = aiken.Topics.at(0).Questions.at(k++);
      EXPECT_EQ(NumberedQuestionText(back.Text.Text, static_cast<int>(q) + 1), question.Text.Text);
      EXPECT_EQ(back.Right.at(0).Text, question.Right.at(0).Text);
      for (std::size_t w = 0; w < 3; ++w)
        EXPECT_EQ(back.Wrong.at(w).Text, question.Wrong.at(w).Text);
    }
  }
}

// What export writes, import takes back as it was: a title that looks like markup, and the
// titles of a topic split into parts whose cut ends in a blank.
TEST(Export, TextThatLooksLikeMarkupComesBackAsItWas) {
  for (const char* title : {"<big>Тема</big>", "<small>x</small> & y", "a &amp; b &lt;",
                            "Доход / <big>расход</big>", "x > y", "/ начало", "конец /"}) {
    std::vector<std::uint8_t> bank;
    std::vector<SourceProblem> problems;
    ASSERT_TRUE(BuildBankFromGift(std::string("$CATEGORY: ") + title + "\n\nВопрос {=а ~б ~в ~г}\n",
                                  bank, problems))
        << title;
    const ImportedCase fromXml = Import(WriteMoodleXml(CourseFromBank(bank)), ImportFormat::Detect);
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(BuildBankFromGift(fromXml.Gift, back, problems)) << fromXml.Report;
    EXPECT_TRUE(back == bank) << title << "\n" << fromXml.Gift;
  }
}

TEST(Import, SplitTopicsReadBackToTheSameBank) {
  // 80 bytes whose 76th is a blank: the part's title is cut there to make room for " (2)".
  const std::string title = std::string(75, 'T') + " " + std::string(4, 'U');
  const ImportedCase first =
      Import("$CATEGORY: " + title + "\n\n" + Questions(25), ImportFormat::Gift, true);
  ASSERT_EQ(first.Result.Imported, 25) << first.Report;
  std::vector<std::uint8_t> bank, again;
  std::vector<SourceProblem> problems;
  ASSERT_TRUE(BuildBankFromGift(first.Gift, bank, problems)) << first.Gift;
  EXPECT_NE(first.Gift.find(std::string(75, 'T') + " (2)\n"), std::string::npos) << first.Gift;
  const ImportedCase second = Import(WriteGift(CourseFromBank(bank)), ImportFormat::Gift, true);
  ASSERT_TRUE(BuildBankFromGift(second.Gift, again, problems)) << second.Report;
  EXPECT_TRUE(again == bank) << second.Gift;
}

TEST(Import, ReadsTheSameQuestionsInEveryEncoding) {
  const std::string utf8 =
      "$CATEGORY: Тема\n\nЧто такое актив? {=Имущество ~Долг ~Капитал ~Выручка}\n";
  std::string utf16 = "\xFF\xFE";
  for (std::size_t pos = 0; pos < utf8.size(); ++pos) {
    // The text is Cyrillic and ASCII only: two bytes of UTF-8 are one code unit below U+0800.
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    char32_t code = byte;
    if (byte >= 0xC0)
      code = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++pos]) & 0x3F);
    utf16 += static_cast<char>(code & 0xFF);
    utf16 += static_cast<char>(code >> 8);
  }
  const std::string cp1251 = Utf8ToCp1251(utf8);
  const std::string expected = Import(utf8).Gift;
  ASSERT_FALSE(expected.empty());
  for (const std::string& bytes : {utf16, utf16.substr(2), cp1251}) {
    const EncodingGuess guess = GuessEncoding(bytes);
    EXPECT_NE(guess.Encoding, TextEncoding::Utf8);
    EXPECT_FALSE(guess.Binary);
    EXPECT_EQ(Import(DecodeToUtf8(bytes, guess.Encoding)).Gift, expected);
  }
  EXPECT_TRUE(GuessEncoding(std::string("\x01\x02\x03\xFF\x00\x10", 6)).Binary);
  EXPECT_EQ(GuessEncoding("\xEF\xBB\xBFplain").Encoding, TextEncoding::Utf8);
}

// A slip in a UTF-8 file is named at its line, whatever the line ends; a file of one-byte
// Cyrillic letters is Windows-1251 however many of its pairs happen to be UTF-8.
TEST(GuessEncoding, TellsAStrayByteOfUtf8FromAFileInAnotherEncoding) {
  struct Row {
    std::string bytes;
    TextEncoding encoding;
    std::vector<int> lines;
  } rows[] = {
      {"Тема\nВопрос \xFF\n", TextEncoding::Utf8, {2}},
      {"Тема\r\n\r\nВо\xD0прос\r\n", TextEncoding::Utf8, {3}},
      {"Тема\rВопрос\r\xC0\rЕщё \xFE", TextEncoding::Utf8, {3, 4}},
      {Utf8ToCp1251("Тема\nВопрос\n") + "\xD0\x97", TextEncoding::Cp1251, {}},
      {"Тема\nВопрос\n", TextEncoding::Utf8, {}},
      // Long runs of ASCII, line ends among them, before and after the slips.
      {"Тема Тема Тема\r\nline two\r\n12345678\xFF ascii ascii\n\xFE", TextEncoding::Utf8, {3, 4}},
  };
  for (const Row& row : rows) {
    const EncodingGuess guess = GuessEncoding(row.bytes);
    EXPECT_EQ(guess.Encoding, row.encoding) << row.bytes;
    std::vector<int> lines;
    for (const StrayByte& stray : guess.StrayBytes) lines.push_back(stray.Line);
    EXPECT_EQ(lines, row.lines) << row.bytes;
  }
}

TEST(ToPlainText, RemovesMarkupAsABrowserShowsIt) {
  struct Row {
    const char* text;
    TextFormat format;
    const char* plain;
  } rows[] = {
      {"<p>a</p>\n<p>b  c</p>", TextFormat::Html, "a\nb c"},
      {"a<br/>b<br>c<BR />d", TextFormat::Html, "a\nb\nc\nd"},
      {"&lt;b&gt; &amp; &#1046; &#x416; &quot;", TextFormat::Html, "<b> & Ж Ж \""},
      {"a < b > c", TextFormat::Html, "a < b > c"},
      {"<!-- note -->text<span style=\"x\">!</span>", TextFormat::Html, "text!"},
      {"a < b and <p>c</p>", TextFormat::Auto, "a < b and\nc"},
      {"<custom>tag</custom>", TextFormat::Auto, "<custom>tag</custom>"},
      {"AT&T &amp;", TextFormat::Plain, "AT&T &amp;"},
      {"&unknown; &#0; &", TextFormat::Html, "&unknown; \xEF\xBF\xBD &"},
      // Every named reference of HTML, as a browser reads it.
      {"&uarr; &CounterClockwiseContourIntegral; &acE; &Zcy;&zcy; &frac12;", TextFormat::Html,
       "\u2191 \u2233 \u223E\u0333 \u0417\u0437 \u00BD"},
      {"&copy 2024 &notit; &amp &ltb", TextFormat::Html, "\u00A9 2024 \u00ACit; & <b"},
      {"&copy 2024 &amp", TextFormat::Auto, "&copy 2024 &amp"},
      {"&NotAName; &#150; &#x97; &#1046 x", TextFormat::Html, "&NotAName; \u2013 \u2014 Ж x"},
      {"a&nbsp;&thinsp;b&shy;c&ZeroWidthSpace;d", TextFormat::Html, "a bcd"},
      // Block elements and lists end their lines.
      {"<ul><li>one</li><li>two</li></ul>after", TextFormat::Html, "one\ntwo\nafter"},
      {"a<blockquote>b</blockquote>c<hr>d<dl><dt>e</dt><dd>f</dd></dl>", TextFormat::Html,
       "a\nb\nc\nd\ne\nf"},
      {"<section>a</section><b>b</b> <i>c</i>", TextFormat::Html, "a\nb c"},
      // Once a search for the end of a comment or a tag has failed, the rest is text.
      {"a <!-- b <!-- c <p d", TextFormat::Auto, "a <!-- b <!-- c <p d"},
      {"<!-- a --> <p x <b>y</b>", TextFormat::Auto, "y"},
      {"&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&amp;", TextFormat::Html,
       "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ToPlainText({row.text, row.format, 1}).Utf8, row.plain) << row.text;
  }
}

TEST(ReadXml, RefusesWhatIsNotWholeXmlAndWhatReachesOutside) {
  struct Row {
    std::string text;
    const char* error;
    int line;
  } rows[] = {
      {"<quiz><question>", "элемент <question> не закрыт", 1},
      {"<quiz>\n</question>", "не закрывает открытый элемент <quiz>", 2},
      {"<quiz a=b></quiz>", "не в кавычках", 1},
      {"<quiz>\n\n<text>&uarr; и &rarr;</text></quiz>", "неизвестная ссылка &uarr;", 3},
      {"<quiz><![CDATA[x</quiz>", "CDATA не закрыт", 1},
      {"", "нет корневого элемента", 1},
      {"<quiz/>tail", "после корневого", 1},
      {Repeat("<a>", 100) + Repeat("</a>", 100), "глубже 64", 1},
      // A DTD could name other files or expand an entity a billion times: none is read.
      {"<?xml version='1.0'?>\n<!DOCTYPE quiz [<!ENTITY x 'y'>]>\n<quiz>&x;</quiz>", "<!DOCTYPE>",
       2},
      {"<!DOCTYPE quiz SYSTEM \"file:///etc/passwd\"><quiz/>", "<!DOCTYPE>", 1},
      {"<!DOCTYPE q [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
       "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><q>&b;</q>",
       "<!DOCTYPE>", 1},
  };
  for (const auto& row : rows) {
    const XmlDocument document = ExpatXmlParser().Read(row.text);
    EXPECT_EQ(document.Root, nullptr) << row.text;
    EXPECT_NE(document.Error.find(row.error), std::string::npos)
        << row.text << ": " << document.Error;
    EXPECT_EQ(document.ErrorLine, row.line) << row.text;
  }
  // The declaration's encoding is not the parser's business: the text reaches it as UTF-8.
  const XmlDocument good = ExpatXmlParser().Read(
      "<?xml version='1.0' encoding='windows-1251'?>\n<!-- c -->\n<quiz n=\"&amp;\">\n"
      "<b><![CDATA[<p>]]>&#1046;Ж</b></quiz>");
  ASSERT_NE(good.Root, nullptr) << good.Error;
  EXPECT_EQ(good.Root->Attribute("n"), "&");
  ASSERT_NE(good.Root->Child("b"), nullptr);
  EXPECT_EQ(good.Root->Child("b")->Text, "<p>ЖЖ");
  EXPECT_EQ(good.Root->Child("b")->Line, 4);
}

// A document read as the parser gives it back: the error and its line, or every element with
// its line, attributes, text and children.
std::string Shown(const XmlElement& element) {
  std::string shown = "<" + element.Name + "@" + std::to_string(element.Line);
  for (const auto& [key, value] : element.Attributes) shown += " " + key + "=" + value;
  shown += ">" + element.Text;
  for (const auto& child : element.Children) shown += Shown(*child);
  return shown + "</>";
}

std::string Shown(const XmlDocument& document) {
  if (!document.Error.empty()) return document.Error + " @" + std::to_string(document.ErrorLine);
  return document.Root ? Shown(*document.Root) : "no root";
}

TEST(ReadXml, WhereThePiecesFedToExpatEndDoesNotMatter) {
  // Every piece size below cuts these inside two-, three- and four-byte characters, tags,
  // attributes, references, CDATA and comments.
  const std::string documents[] = {
      "<?xml version='1.0'?>\n<quiz n=\"Ж…😀&amp;\">\n<question type=\"multichoice\">"
      "<text>Дебет<![CDATA[ <b>Кт</b> ]]>&#1046;&lt;😀</text><!-- комментарий -->\n"
      "<answer fraction=\"100\"><text>…</text></answer></question>\n</quiz>\n",
      "<quiz>\n<question>\nЖЖЖ\n",                       // not closed
      "<quiz>\nЖ</question>",                              // closes what is not open
      "<quiz>\n\n<text>ЖЖ &uarr; и &rarr;</text></quiz>",  // a reference XML does not know
      "<quiz>Ж\xD0",                                       // a character cut at the end
      "<quiz>\n<a b=c>Ж</a></quiz>",                         // an attribute without quotes
      "<quiz><![CDATA[Жx</quiz>",
      "<quiz/>\nЖ",
      Repeat("<a>", 100) + Repeat("</a>", 100),
  };
  for (const std::string& document : documents) {
    const std::string whole = Shown(ExpatXmlParser(document.size() + 1).Read(document));
    for (const std::size_t piece : {1, 2, 3, 5, 7, 64}) {
      EXPECT_EQ(Shown(ExpatXmlParser(piece).Read(document)), whole)
          << "pieces of " << piece << ": " << document;
    }
  }
  // The reference is named from the whole text, whichever piece it was cut across.
  EXPECT_NE(Shown(ExpatXmlParser(1).Read(documents[3])).find("&uarr;"), std::string::npos);
}

// What build would not read back is settled for many questions at once: the questions left out
// for it are exactly those, whether they stand alone, side by side or where the runs of the
// check meet, and each is named at its line with what build says.
TEST(Import, LeavesOutExactlyTheQuestionsBuildWouldNotReadBack) {
  const std::set<int> unbuildable = {1, 2, 31, 32, 33, 64, 65, 97, 100};
  std::string source;
  std::set<int> lines;
  for (int n = 1; n <= 100; ++n) {
    source += (unbuildable.contains(n) ? "[plain] [html] В" : "В") + std::to_string(n) +
              " {=да ~нет ~не знаю ~может быть}\n\n";
    if (unbuildable.contains(n)) lines.insert(2 * n - 1);
  }
  const ImportedCase imported = Import(source, ImportFormat::Gift, true);
  EXPECT_EQ(imported.Result.Imported, 100 - static_cast<int>(unbuildable.size()));
  std::set<int> named;
  for (const auto& note : imported.Result.Notes) {
    if (note.Reason != "не проходит проверку build") continue;
    named.insert(note.Line);
    EXPECT_NE(note.What.find("метка формата [html]"), std::string::npos) << note.What;
  }
  EXPECT_EQ(named, lines);
}

TEST(Import, NamesAnUnreadableXmlFileAtItsLine) {
  const ImportedCase imported =
      Import("<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\">\n");
  EXPECT_EQ(imported.Result.Imported, 0);
  EXPECT_NE(imported.Result.Unreadable.find("XML не прочитан: элемент <question> не закрыт"),
            std::string::npos)
      << imported.Result.Unreadable;
  EXPECT_EQ(imported.Result.UnreadableLine, 4);
  EXPECT_NE(Import("<?xml version=\"1.0\"?>\n<test/>").Result.Unreadable.find("не <quiz>"),
            std::string::npos);
}

}  // namespace
}  // namespace trivek
