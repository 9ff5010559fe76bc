// The WebAssembly build's figures, in headless chromium on this machine (docs/performance.md, "Web"):
//   - download size: the page's program and content (palvex.js, .wasm, .data) gzipped at level 9;
//   - page load to the first drawn frame, the game's page against the web floor's (web_floor.cpp),
//     each in a fresh browser context (nothing cached), in alternating rounds, medians;
//   - steady frames in each mini-game: the game started at its level, then for 5 s the interval
//     between animation frames and the main thread's time in each frame's callback, medians.
// Build first: scripts/web-build && cmake --build --preset web --target palvex_web_floor
// Run: node bench/web/measure.js [ROUNDS [PAGE_FOLDER ...]]   (needs tests/web's npm packages)
// Each PAGE_FOLDER (a copy of build/web/page from another build, say before a change) has its first
// frame measured in the same rounds, against the same floor.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {serve} = require('../../tests/web/serve');
const {launch, waitFor} = require('../../tests/web/game_page');

const root = path.resolve(__dirname, '..', '..', 'build', 'web');
const rounds = Number(process.argv[2] || 7);
const otherPages = process.argv.slice(3);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kiB = bytes => (bytes / 1024).toFixed(0) + ' KiB';

const games = [
  {level: 1, name: 'sorting', root: 'SortingMiniGame'},
  {level: 2, name: 'loading forklift', root: 'LoadingForkliftMiniGame'},
  {level: 3, name: 'lifting forklift', root: 'LiftingForkliftMiniGame'},
  {level: 4, name: 'driver', root: 'DriverMiniGame'},
];

function downloadSize() {
  let total = 0;
  for (const file of ['palvex.js', 'palvex.wasm', 'palvex.data']) {
    const gz = zlib.gzipSync(fs.readFileSync(path.join(root, 'page', file)), {level: 9}).length;
    console.log(`  ${file}: ${kiB(fs.statSync(path.join(root, 'page', file)).size)}, gzip ${kiB(gz)}`);
    total += gz;
  }
  console.log(`download (gzip -9): ${(total / 1048576).toFixed(2)} MiB (target at most 4 MiB)`);
}

// Milliseconds from the navigation's start to the page's first frame on the screen: the first
// drawn frame once the animation-frame callback that drew it has returned.
async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await page.goto(url);
  const at = await waitFor('the first frame', () => page.evaluate(() => window.palvexFirstFrameAt), 60);
  await context.close();
  return at;
}

// A profile at `level`, put where the page's start puts back the files a closing page kept.
function seedLevel(level) {
  const text = JSON.stringify({'$type': 'palvex::UserData', Name: 'Player',
    EquippedItemIds: {'$type': 'palvex::SerializableDictionary<string,string>'}, Level: level}, null, 2);
  return {key: 'palvex-kept:/data:/data/Saves/UserData.sav',
    value: JSON.stringify({time: Date.now(), data: Buffer.from(text).toString('base64')})};
}

async function steadyFrames(browser, url, game) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  const seed = seedLevel(game.level);
  await page.evaluateOnNewDocument((key, value) => {
    localStorage.setItem(key, value);
    // Times each animation frame's callback: the engine's frame and the GL calls it makes.
    const raf = window.requestAnimationFrame.bind(window);
    window.palvexFrames = [];
    window.requestAnimationFrame = callback => raf(time => {
      const start = performance.now();
      callback(time);
      window.palvexFrames.push([time, performance.now() - start]);
    });
  }, seed.key, seed.value);
  await page.goto(url);
  await waitFor(`the ${game.name} game`, () => page.evaluate(root => window.Module && Module.calledRun &&
    JSON.parse(Module.ccall('palvex_inspect', 'string', ['string'], [root])).shown, game.root), 60);
  await new Promise(resolve => setTimeout(resolve, 2000));
  await page.evaluate(() => { window.palvexFrames = []; });
  await new Promise(resolve => setTimeout(resolve, 5000));
  const frames = await page.evaluate(() => window.palvexFrames);
  await context.close();
  const intervals = frames.slice(1).map((frame, i) => frame[0] - frames[i][0]);
  return {interval: median(intervals), work: median(frames.map(frame => frame[1])), count: frames.length};
}

(async () => {
  downloadSize();
  const server = await serve(root);
  const others = await Promise.all(otherPages.map(folder => serve(folder)));
  const browser = await launch();
  try {
    const pages = [{name: 'game', url: server.url + 'page/?report-startup', times: []},
      {name: 'web floor', url: server.url + 'floor/', times: []},
      ...others.map((other, i) => ({name: otherPages[i], url: other.url + '?report-startup', times: []}))];
    for (let round = 0; round < rounds; ++round) {
      // Alternating which goes first, so that none always meets a warmer machine.
      const order = round % 2 ? [...pages].reverse() : pages;
      for (const page of order) page.times.push(await firstFrame(browser, page.url));
    }
    const [game, floor] = pages.map(page => median(page.times));
    console.log(`first frame: game ${game.toFixed(0)} ms, web floor ${floor.toFixed(0)} ms: ${(game / floor).toFixed(2)} x (target at most 1.5 x); ` +
      `rounds: game ${pages[0].times.map(Math.round).join(' ')}, floor ${pages[1].times.map(Math.round).join(' ')}`);
    for (const page of pages.slice(2)) {
      console.log(`first frame of ${page.name}: ${median(page.times).toFixed(0)} ms: ${(median(page.times) / floor).toFixed(2)} x; ` +
        `rounds ${page.times.map(Math.round).join(' ')}`);
    }
    for (const entry of games) {
      const result = await steadyFrames(browser, server.url + 'page/', entry);
      console.log(`steady ${entry.name}: frame interval ${result.interval.toFixed(1)} ms, main thread ${result.work.toFixed(2)} ms a frame (${result.count} frames in 5 s)`);
    }
  } finally {
    await browser.close();
    await server.close();
    for (const other of others) await other.close();
  }
})();
