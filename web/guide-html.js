// The page's guide from the guide's sources, docs/guide.en.md and docs/guide.ru.md, which
// README.md's guide is copied from (scripts/update-guide): writes the page with each language's
// guide in place of its `<!-- guide -->` line. The sources keep to the Markdown README needs
// (paragraphs, headings, tables, fenced commands, code, bold, pictures, links); anything else
// stops the build here rather than show as stray marks on the page.
//   node web/guide-html.js PAGE GUIDE.en.md GUIDE.ru.md OUTPUT
'use strict';
const fs = require('fs');

const titles = {en: 'How to play Tessaril', ru: 'Как играть в Tessaril'};

function escape(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}

// One line's inline Markdown: code spans first (their text is taken as it is), then pictures,
// links and bold in the rest.
function inline(text, where) {
  let html = '';
  let rest = text;
  for (;;) {
    const tick = /(`+)/.exec(rest);
    if (!tick) break;
    const close = rest.indexOf(tick[1], tick.index + tick[1].length);
    if (close < 0) throw new Error(`${where}: an unclosed code span`);
    html += plain(rest.slice(0, tick.index), where);
    html += '<code>' + escape(rest.slice(tick.index + tick[1].length, close).trim()) + '</code>';
    rest = rest.slice(close + tick[1].length);
  }
  return html + plain(rest, where);
}

function plain(text, where) {
  let html = escape(text)
    .replace(/!\[([^\]]*)\]\(([^)\s]+)\)/g, '<img src="$2" alt="$1">')
    .replace(/\[([^\]]+)\]\(([^)\s]+)\)/g, '<a href="$2">$1</a>')
    .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>');
  if (/[*_]{2}|!\[|\]\(/.test(html.replace(/<[^>]*>/g, '')))
    throw new Error(`${where}: Markdown the page cannot show: ${text}`);
  return html;
}

function cells(line) {
  return line.replace(/^\|/, '').replace(/\|$/, '').split(/(?<!\\)\|/)
    .map((cell) => cell.replace(/\\\|/g, '|').trim());
}

function guideHtml(source, file) {
  const lines = source.split('\n');
  const out = [];
  let paragraph = [];
  const endParagraph = () => {
    if (paragraph.length) out.push('<p>' + paragraph.join(' ') + '</p>');
    paragraph = [];
  };
  for (let i = 0; i < lines.length; ++i) {
    const line = lines[i];
    const where = `${file}:${i + 1}`;
    if (line.trim() === '') {
      endParagraph();
    } else if (/^#{2,4} /.test(line)) {
      endParagraph();
      const level = line.indexOf(' ');
      out.push(`<h${level}>${inline(line.slice(level + 1), where)}</h${level}>`);
    } else if (line.startsWith('```')) {
      endParagraph();
      const code = [];
      for (++i; i < lines.length && !lines[i].startsWith('```'); ++i) code.push(escape(lines[i]));
      if (i === lines.length) throw new Error(`${where}: an unclosed fence`);
      out.push('<pre><code>' + code.join('\n') + '</code></pre>');
    } else if (line.startsWith('|')) {
      endParagraph();
      if (!/^\|[-|: ]+\|$/.test(lines[i + 1] || ''))
        throw new Error(`${where}: a table without its line under the heading`);
      const head = cells(line).map((c) => `<th>${inline(c, where)}</th>`).join('');
      const rows = [];
      for (i += 2; i < lines.length && lines[i].startsWith('|'); ++i)
        rows.push('<tr>' + cells(lines[i]).map((c) => `<td>${inline(c, `${file}:${i + 1}`)}</td>`)
          .join('') + '</tr>');
      --i;
      out.push(`<table><thead><tr>${head}</tr></thead><tbody>\n${rows.join('\n')}\n</tbody></table>`);
    } else if (/^(#|[-*+>] |\d+\. |<)/.test(line)) {
      throw new Error(`${where}: a block the page cannot show: ${line}`);
    } else {
      paragraph.push(inline(line, where));
    }
  }
  endParagraph();
  return out.join('\n');
}

const [pageFile, enFile, ruFile, outFile] = process.argv.slice(2);
const page = fs.readFileSync(pageFile, 'utf8');
const marker = '<!-- guide -->';
if (page.split(marker).length !== 2) throw new Error(`${pageFile}: not one ${marker} line`);
const sections = [['en', enFile], ['ru', ruFile]].map(([language, file]) =>
  `<div class="guide" lang="${language}" hidden>\n<h2>${titles[language]}</h2>\n` +
  guideHtml(fs.readFileSync(file, 'utf8'), file) + '\n</div>');
fs.writeFileSync(outFile, page.replace(marker, '<section id="guide">\n' + sections.join('\n') +
  '\n</section>'));
