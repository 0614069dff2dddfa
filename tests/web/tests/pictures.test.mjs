// Pictures and formulas as right items of a matching exercise: a
// drag-and-drop card shows them as the teacher wrote them and still moves by
// mouse (starting on the picture), keyboard and touch; where only text can
// stand (an option, a card's name, what is announced) a picture reads as its
// alt text and a hidden element as nothing.  Cards that look different are
// different answers.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import {
  exportMatching, matchTexts, screenshot, startBrowser, watchConsole, writeMatchFile,
} from './helpers.mjs';
import { collectErrors, firefoxMissing, startFirefox } from './firefox-helpers.mjs';

const flags = [
  ['Red flag', '<img src="red.png" alt="red">'],
  ['Blue flag', '<img src="blue.png" alt="blue">'],
  ['Water', 'H<sub>2</sub>O<span hidden> (hidden)</span>'],
  ['Scarlet flag', '<img src="scarlet.png" alt="red">'],
];

// A plain PNG picture of one colour.
function png(width, height, [r, g, b]) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const byte of buf) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const row = Buffer.concat([Buffer.from([0]), Buffer.alloc(width * 3).map((_, i) => [r, g, b][i % 3])]);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(Array(height).fill(row)))), chunk('IEND', Buffer.alloc(0))]);
}

function exportFlags(mode) {
  const exported = exportMatching({ mode, pry: writeMatchFile(flags) });
  writeFileSync(join(exported.dir, 'red.png'), png(96, 64, [200, 20, 20]));
  writeFileSync(join(exported.dir, 'blue.png'), png(96, 64, [20, 40, 200]));
  writeFileSync(join(exported.dir, 'scarlet.png'), png(96, 64, [255, 36, 0]));
  return exported;
}

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

async function open(mode, viewport = { width: 1280, height: 800 }) {
  const exported = exportFlags(mode);
  const page = await browser.newPage();
  await page.setViewportSize(viewport);
  const problems = watchConsole(page);
  await page.goto(exported.url);
  if (mode === 'dragdrop') await page.waitForTimeout(300);
  return { page, problems };
}
const center = async (locator) => {
  const b = await locator.boundingBox();
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
};
const slot = (page, left) => page.locator('.row').filter({ has: page.locator('.left', { hasText: left }) }).locator('.slot');
async function check(page) {
  await page.getByRole('button', { name: matchTexts.editCheck, exact: true }).click();
  await page.locator('#Popup[open]').waitFor();
  const score = (await page.locator('#Score').innerText()).trim();
  await page.keyboard.press('Escape');
  return score;
}

describe('pictures and formulas on the drag-and-drop page', () => {
  test('cards show their pictures and formula, are named by their text, and move by mouse, keyboard and touch', async () => {
    const { page, problems } = await open('dragdrop');
    const cards = await page.locator('.card').evaluateAll((cs) => cs.map((c) => ({
      pictures: [...c.querySelectorAll('img')].map((i) => i.getAttribute('src')),
      sub: c.querySelector('sub') ? c.querySelector('sub').textContent : null,
      text: c.textContent,
    })));
    assert.deepEqual(cards.map((c) => c.pictures.join()).sort(), ['', 'blue.png', 'red.png', 'scarlet.png']);
    assert.ok(cards.every((c) => !c.text.includes('<')), 'no markup shown as text');
    assert.equal(cards.filter((c) => c.sub === '2').length, 1, 'the formula keeps its subscript');
    assert.ok(await page.locator('.card img').evaluateAll((is) => is.every((i) => i.complete && i.naturalWidth === 96)), 'pictures load');
    for (const name of ['red', 'blue', 'H2O']) assert.equal(await page.getByRole('button', { name, exact: true }).count(), name === 'red' ? 2 : 1, name);
    await screenshot(page, 'pictures-drag-1280.png');

    // The red card dragged by its picture onto the red flag's place.
    const red = page.locator('.card').filter({ has: page.locator('img[src="red.png"]') });
    const from = await center(red.locator('img'));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    const to = await center(slot(page, 'Red flag'));
    await page.mouse.move(to.x, to.y, { steps: 8 });
    await page.mouse.up();
    assert.equal(await slot(page, 'Red flag').locator('img[src="red.png"]').count(), 1, 'the red card is in its place');
    assert.match(await page.locator('#Announce').evaluate((a) => new Promise((r) => setTimeout(() => r(a.textContent), 100))),
      /^red placed with Red flag\.$/);

    // The formula picked and placed by keyboard.
    await page.getByRole('button', { name: 'H2O', exact: true }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Place for: Water', exact: true }).focus();
    await page.keyboard.press('Enter');
    assert.equal(await slot(page, 'Water').locator('sub').count(), 1);

    // The blue card dragged by a finger.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
    const start = await center(page.locator('.card img[src="blue.png"]'));
    const end = await center(slot(page, 'Blue flag'));
    await touch('touchStart', start);
    for (let k = 1; k <= 8; k++) await touch('touchMove', { x: start.x + (end.x - start.x) * k / 8, y: start.y + (end.y - start.y) * k / 8 });
    await touch('touchEnd');
    assert.equal(await slot(page, 'Blue flag').locator('img[src="blue.png"]').count(), 1, 'the blue card is in its place');
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });

    // The scarlet picture is another card, though its text is "red".
    const scarlet = await center(page.locator('.card img[src="scarlet.png"]'));
    await page.mouse.move(scarlet.x, scarlet.y);
    await page.mouse.down();
    const red2 = await center(slot(page, 'Scarlet flag'));
    await page.mouse.move(red2.x, red2.y, { steps: 8 });
    await page.mouse.up();
    assert.equal(await check(page), 'Your score is: 100%');
    await screenshot(page, 'pictures-drag-right-1280.png');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a picture of another look in a place is wrong; on a phone nothing is wider than the screen', async () => {
    const { page, problems } = await open('dragdrop', { width: 360, height: 740 });
    await page.evaluate(() => {
      const of = (src) => Cards.find((c) => c.el.querySelector(`img[src="${src}"]`));
      [['scarlet.png', 0], ['red.png', 3], ['blue.png', 1]].forEach(([src, s]) => { of(src).el.click(); Slots[s].place.click(); });
    });
    assert.equal(await check(page), 'Your score is: 25%');
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth > innerWidth + 1), false, 'no sideways scrolling');
    await screenshot(page, 'pictures-drag-360.png');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('pictures on the select-list page', () => {
  test('options offer the pictures by their text, one option for one text', async () => {
    const { page, problems } = await open('select');
    const options = await page.getByRole('combobox', { name: 'Red flag', exact: true }).evaluate((s) => [...s.options].map((o) => o.text));
    assert.deepEqual(options.slice(1).sort(), ['H2O', 'blue', 'red']);
    for (const [left, text] of [['Red flag', 'red'], ['Blue flag', 'blue'], ['Water', 'H2O'], ['Scarlet flag', 'red']]) {
      await page.getByRole('combobox', { name: left, exact: true }).selectOption({ label: text });
    }
    await page.getByRole('button', { name: matchTexts.editCheck, exact: true }).click();
    assert.equal((await page.locator('#Score').innerText()).trim(), 'Your score is: 100% (4 / 4)');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('pictures in Firefox ESR', { skip: firefoxMissing, timeout: 90000 }, () => {
  test('the red card dragged by its picture scores; options read "red" and "blue"', async (t) => {
    const ff = await startFirefox(t);
    if (!ff) return;
    try {
      const drag = await ff.newPage();
      await drag.evaluateOnNewDocument(collectErrors);
      await drag.setViewport({ width: 1280, height: 800 });
      await drag.goto(exportFlags('dragdrop').url);
      await new Promise((r) => setTimeout(r, 300));
      const boxes = await drag.evaluate(() => {
        const mid = (el) => { const b = el.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; };
        return { from: mid(document.querySelector('.card img[src="red.png"]')), to: mid(Slots[0].el), names: Cards.map((c) => c.name) };
      });
      assert.deepEqual(boxes.names.sort(), ['H2O', 'blue', 'red', 'red']);
      await drag.mouse.move(boxes.from.x, boxes.from.y);
      await drag.mouse.down();
      for (let k = 1; k <= 8; k++) {
        await drag.mouse.move(boxes.from.x + (boxes.to.x - boxes.from.x) * k / 8, boxes.from.y + (boxes.to.y - boxes.from.y) * k / 8);
      }
      await drag.mouse.up();
      const score = await drag.evaluate(() => {
        const of = (src) => Cards.find((c) => c.el.querySelector(`img[src="${src}"]`));
        if (Slots[0].card !== of('red.png')) return 'red card not placed';
        [['blue.png', 1], ['scarlet.png', 3]].forEach(([src, s]) => { of(src).el.click(); Slots[s].place.click(); });
        Cards.find((c) => c.name === 'H2O').el.click();
        Slots[2].place.click();
        document.getElementById('CheckButton').click();
        return document.getElementById('Score').textContent.trim();
      });
      assert.equal(score, 'Your score is: 100%');
      assert.deepEqual(await drag.evaluate(() => window.tavrelErrors), []);
      await drag.close();

      const select = await ff.newPage();
      await select.evaluateOnNewDocument(collectErrors);
      await select.goto(exportFlags('select').url);
      const options = await select.evaluate(() => [...document.querySelector('select.choice').options].map((o) => o.text));
      assert.deepEqual(options.slice(1).sort(), ['H2O', 'blue', 'red']);
      assert.deepEqual(await select.evaluate(() => window.tavrelErrors), []);
      await select.close();
    } finally {
      await ff.close();
    }
  });
});
