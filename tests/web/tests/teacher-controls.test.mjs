// What a teacher's text holds never silences the page's own controls nor
// wipes the student's work.  Elements named as what the buttons' handlers
// call or reach ("CheckAnswer", "ShowAnswers", "parent", "history") leave
// Check, Show answer, Help, Next exercise and Back working, on the quiz's
// frames page and the select-list page.  A form of the teacher's that would
// load the page itself (no action, one naming the page, or a button's
// formaction naming it) does not submit, by Enter in its field or by its
// buttons, on every page kind: the student's answers and letters stay.  A
// form sent to another address goes there.  In Chromium, and the quiz pages
// in Firefox ESR.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  exportMatching, exportQuiz, frameNamed, startBrowser, watchConsole, writeMatchFile, writeQuizFile,
} from './helpers.mjs';
import { exportCrossword, typeWord } from './crossword-helpers.mjs';
import { collectErrors, firefoxFrame, firefoxMissing, startFirefox } from './firefox-helpers.mjs';

const names = '<img name="CheckAnswer" src="photo.png" alt="photo"><img name="ShowAnswers" alt="s">'
  + '<img name="parent" alt="p"><img name="history" alt="h">';
// Its last button loads the exercise's own page (the frameset of a frames
// page), named in capitals, over the whole window.
const form = 'Write your name first: <form><input type="text" id="studentname"> <input type="submit" value="OK">'
  + ' <button formaction="?again=1">Again</button> <button formaction="EXERCISE" formtarget="_top">Anew</button></form>';
const formOf = (root) => form.replace('EXERCISE', root.toUpperCase());

// A folder's start page, next exercise and photo, so that Back and Next
// have somewhere to go.
function around(dir) {
  for (const name of ['start.htm', 'next.htm']) writeFileSync(join(dir, name), `<!DOCTYPE html><title>${name}</title>`);
  writeFileSync(join(dir, 'photo.png'), Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==', 'base64'));
  return pathToFileURL(join(dir, 'start.htm')).href;
}

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

async function open(url, start) {
  const page = await browser.newPage();
  const problems = watchConsole(page);
  if (start) await page.goto(start);
  await page.goto(url);
  return { page, problems };
}

describe('names of what the page\'s buttons call', () => {
  test('quiz, frames: Check, Show answer, Help, Next exercise and Back', async () => {
    const quiz = writeQuizFile('Capitals', [[`Capital of France? ${names}`, 'Paris'], [`Capital of Italy? ${names}`, 'Rome']]);
    const exported = exportQuiz({ quiz, switches: { chkIncludeNextEx: 1 } });
    const start = around(exported.dir);
    for (const button of ['Next exercise', 'Back']) {
      const { page, problems } = await open(exported.url, start);
      const code = await frameNamed(page, 'CodeFrame');
      await code.fill('#G1', 'Paris');
      await code.locator('#Q1 input[type=button][value="Check"]').click();
      assert.match(await code.locator('#F1').innerText(), /^Correct!/, 'Check');
      assert.notEqual((await code.locator('#Score').innerText()).trim(), '', 'the score');
      await code.locator('#Q2 input[type=button][value="Show answer"]').click();
      assert.match(await code.locator('#F2').innerText(), /Rome/, 'Show answer');
      if (button !== 'Back') {  // the help's own address would be the one Back leaves
        await code.getByRole('button', { name: 'Help', exact: true }).click();
        await (await frameNamed(page, 'FeedbackFrame')).locator('section.help').waitFor({ state: 'visible', timeout: 5000 });
      }
      await code.locator(`input[type=button][value="${button}"]`).last().click();
      await page.waitForURL(button === 'Back' ? start : /next\.htm$/, { timeout: 5000 });
      assert.deepEqual(problems, [], button);
      await page.close();
    }
  });

  test('matching, select lists: Check and Back', async () => {
    const pry = writeMatchFile([['France <input type="checkbox" id="CheckAnswer"> <img name="history" alt="h">', 'Paris'],
      ['Spain <img name="location" alt="l"><img name="parent" alt="p">', 'Madrid'], ['Italy', 'Rome']]);
    const exported = exportMatching({ pry });
    const { page, problems } = await open(exported.url, around(exported.dir));
    const selects = page.locator('.pair > .right > select');
    for (const [i, city] of ['Paris', 'Madrid', 'Rome'].entries()) await selects.nth(i).selectOption({ label: city });
    await page.locator('input[type=button][value="Check"]').click();
    assert.match(await page.locator('#Score').innerText(), /100%/);
    await page.locator('input[type=button][value="Back"]').click();
    await page.waitForURL(/start\.htm$/, { timeout: 5000 });
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// Presses Enter in the teacher's field, then each of the form's buttons, in
// a frame; the frame keeps its document and what work() reads of it.
async function submitInPlace(frame, work, where) {
  const before = await work();
  await frame.evaluate(() => { window.tavrelKept = true; });
  await frame.locator('#studentname').fill('Anna');
  await frame.locator('#studentname').press('Enter');
  await frame.locator('form:has(#studentname) input[type=submit]').click();
  for (const button of await frame.locator('form:has(#studentname) button').all()) await button.click();
  await frame.page().waitForTimeout(400);  // time for a submission to load a page
  assert.equal(await frame.evaluate(() => window.tavrelKept), true, `${where}: the page loaded again`);
  assert.equal(await frame.locator('#studentname').inputValue(), 'Anna', where);
  assert.deepEqual(await work(), before, `${where}: the student's work`);
}

const value = (frame, selector) => () => frame.locator(selector).inputValue();

const kinds = {
  async 'quiz, frames'() {
    const quiz = writeQuizFile('Capitals', [[`Capital of France? ${formOf('quiz.htm')}`, 'Paris'], ['Capital of Italy?', 'Rome']],
      { title: 'Reading', text: `A text. ${formOf('quiz.htm')}` });
    const exported = exportQuiz({ quiz, reading: 'typed', timer: 0, texts: { mmoWelcome: formOf('quiz.htm') } });
    const { page, problems } = await open(exported.url);
    const code = await frameNamed(page, 'CodeFrame');
    await code.fill('#G2', 'Ro');
    await submitInPlace(code, value(code, '#G2'), 'code');
    await submitInPlace(await frameNamed(page, 'FeedbackFrame'), async () => 0, 'welcome');
    await submitInPlace(await frameNamed(page, 'ReadingFrame'), value(code, '#G2'), 'reading');
    return { page, problems };
  },
  async 'quiz, single page'() {
    // Its action names the page, as a disk may hold its name.
    const named = formOf('\u00e9t\u00e9.htm').replace('<form>', '<form action="\u00c9t\u00e9.htm#top">');
    const quiz = writeQuizFile('Capitals', [[`Capital of France? ${named}`, 'Paris'], ['Capital of Italy?', 'Rome']]);
    const { page, problems } = await open(exportQuiz({ mode: 'single', name: '\u00e9t\u00e9.htm', quiz, switches: { chkShuffleQs: 0 } }).url);
    await page.fill('#Guess', 'Par');
    await submitInPlace(page.mainFrame(), value(page, '#Guess'), 'page');
    return { page, problems };
  },
  async 'matching, select lists'() {
    const exported = exportMatching({ texts: { mmoInstructions: formOf('match.htm') } });
    const { page, problems } = await open(exported.url);
    await page.locator('.pair > .right > select').first().selectOption({ index: 2 });
    await submitInPlace(page.mainFrame(), () => page.locator('.pair > .right > select').first().inputValue(), 'page');
    return { page, problems };
  },
  async 'matching, drag and drop'() {
    const pry = writeMatchFile([[`France ${formOf('match.htm')}`, 'Paris'], ['Spain', 'Madrid'], ['Italy', 'Rome']]);
    const { page, problems } = await open(exportMatching({ mode: 'dragdrop', pry }).url);
    await page.locator('.card').first().click();
    await page.locator('.place').nth(1).click();
    await submitInPlace(page.mainFrame(), () => page.locator('.place').nth(1).innerText(), 'page');
    return { page, problems };
  },
};
for (const mode of ['frames', 'single']) {
  kinds[`crossword, ${mode}`] = async () => {
    const exported = exportCrossword({
      mode, rows: ['CAT', 'A..', 'R..'], clues: { CAT: `Pet ${formOf('puzzle.htm')}`, CAR: 'Vehicle' }, texts: { mmoWelcome: formOf('puzzle.htm') },
    });
    const { page, problems } = await open(exported.url);
    const code = mode === 'frames' ? await frameNamed(page, 'CodeFrame') : page.mainFrame();
    await typeWord(code, 1, 'down', 'ca');
    const letters = () => code.locator('input[aria-label*="down"]').evaluateAll((boxes) => boxes.map((b) => b.value).join(''));
    assert.match(await letters(), /CA|ca/i);
    await submitInPlace(code, letters, 'grid');
    if (mode === 'frames') await submitInPlace(await frameNamed(page, 'FeedbackFrame'), letters, 'welcome');
    return { page, problems };
  };
}

describe('a teacher\'s form that would load the page itself', () => {
  for (const [kind, run] of Object.entries(kinds)) {
    test(kind, async () => {
      const { page, problems } = await run();
      assert.deepEqual(problems, [], 'console');
      await page.close();
    });
  }

  test('a form sent to another address goes there', async () => {
    const quiz = writeQuizFile('Capitals', [['Name: <form action="next.htm"><input type="text" id="studentname" name="studentname"></form>', 'Paris']]);
    const exported = exportQuiz({ mode: 'single', quiz });
    around(exported.dir);
    const { page } = await open(exported.url);
    await page.locator('#studentname').fill('Anna');
    await page.locator('#studentname').press('Enter');
    await page.waitForURL(/next\.htm\?studentname=Anna$/, { timeout: 5000 });
    await page.close();
  });
});

describe('the quiz pages in Firefox ESR', { skip: firefoxMissing, timeout: 90000 }, () => {
  test('named elements and a form of the teacher\'s', async (t) => {
    const firefox = await startFirefox(t);
    if (!firefox) return;
    try {
      const quiz = writeQuizFile('Capitals', [[`Capital of France? ${names} ${formOf('quiz.htm')}`, 'Paris'], ['Capital of Italy?', 'Rome']]);
      for (const mode of ['frames', 'single']) {
        const page = await firefox.newPage();
        await page.evaluateOnNewDocument(collectErrors);
        await page.goto(exportQuiz({ mode, quiz, switches: { chkShuffleQs: 0 } }).url);
        const code = mode === 'frames' ? await firefoxFrame(page, /c\.htm/) : page.mainFrame();
        const box = mode === 'frames' ? '#G1' : '#Guess';
        await code.type(box, 'Paris');
        await code.evaluate(() => { window.tavrelKept = true; });
        await code.type('#studentname', 'Anna');
        await code.focus('#studentname');
        await page.keyboard.press('Enter');
        await code.click('form input[type=submit]');
        await code.click('form button[formtarget]');
        await new Promise((r) => setTimeout(r, 400));
        assert.equal(await code.evaluate(() => window.tavrelKept), true, `Firefox ${mode}: the page loaded again`);
        assert.equal(await code.$eval(box, (b) => b.value), 'Paris', `Firefox ${mode}`);
        if (mode === 'frames') {
          await code.click('#Q1 input[type=button][value="Check"]');
          assert.match(await code.$eval('#F1', (e) => e.textContent), /^Correct!/, 'Firefox: Check');
        }
        for (const f of page.frames()) {
          assert.deepEqual(await f.evaluate(() => window.tavrelErrors || []), [], `Firefox ${mode}: ${f.url()}`);
        }
        await page.close();
      }
    } finally {
      await firefox.close();
    }
  });
});
