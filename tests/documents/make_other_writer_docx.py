#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes other_writer.docx: a typed test as other word processors lay out their .docx.

Runs are split inside words, the right alternative of question 1 is bold through a character
style of styles.xml, that of question 2 highlighted, that of question 3 underlined in a run of its
own after an unmarked label; question 4 has a table, so it is left out.
"""
import zipfile

W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main'


def run(text, props=''):
    return '<w:r><w:rPr>%s</w:rPr><w:t xml:space="preserve">%s</w:t></w:r>' % (props, text)


def paragraph(*runs):
    return '<w:p>' + ''.join(runs) + '</w:p>'


body = ''.join([
    paragraph(run('1. Что отражается '), run('в акт'), run('иве?')),
    paragraph(run('а) '), run('Имущ', '<w:rStyle w:val="Answer"/>'),
              run('ество', '<w:rStyle w:val="Answer"/>')),
    paragraph(run('б) Источ'), run('ники')),
    paragraph(run('в) Доходы')),
    paragraph(run('г) Расходы')),
    paragraph(run('2. Какой счёт активный?')),
    paragraph(run('а) Капитал')),
    paragraph(run('б) '), run('Касса', '<w:highlight w:val="yellow"/>')),
    paragraph(run('в) Кредиты')),
    paragraph(run('г) Резервы')),
    paragraph(run('3) Что такое сальдо?')),
    paragraph(run('a) Оборот')),
    paragraph(run('b) Проводка')),
    paragraph(run('c) '), run('Остаток', '<w:u w:val="single"/>')),
    paragraph(run('d) Счёт'), run(' ', '<w:u w:val="single"/>')),
    paragraph(run('4. Что в таблице?')),
    '<w:tbl><w:tr><w:tc>' + paragraph(run('Дебет')) + '</w:tc></w:tr></w:tbl>',
    paragraph(run('а) Один')),
    paragraph(run('б) '), run('Два', '<w:b/>')),
    paragraph(run('в) Три')),
    paragraph(run('г) Четыре')),
])
document = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<w:document xmlns:w="%s"><w:body>%s<w:sectPr/></w:body></w:document>' % (W, body))
styles = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
          '<w:styles xmlns:w="%s"><w:style w:type="character" w:styleId="Answer">'
          '<w:name w:val="Answer"/><w:rPr><w:b/></w:rPr></w:style></w:styles>' % W)
content_types = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/word/document.xml" ContentType="application/'
    'vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>')
with zipfile.ZipFile('other_writer.docx', 'w', zipfile.ZIP_DEFLATED) as archive:
    archive.writestr('[Content_Types].xml', content_types)
    archive.writestr('word/document.xml', document)
    archive.writestr('word/styles.xml', styles)
