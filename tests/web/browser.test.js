// Browser tests of the WebAssembly build: the page served from build/web/page (PALVEX_WEB_PAGE
// names another), played in headless chromium by touch. The cases run in order on one browser
// profile: the second starts where the first left the player (level 2, the loading forklift).
// Screenshots go to build/web/screenshots.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {serve} = require('./serve');
const {launch, waitFor, GamePage} = require('./game_page');

const repository = path.resolve(__dirname, '..', '..');
const pageFolder = process.env.PALVEX_WEB_PAGE || path.join(repository, 'build', 'web', 'page');
const shots = path.join(repository, 'build', 'web', 'screenshots');

const kLevel = 'Canvas/SafeArea/Hud/Level';
const kCoins = 'Canvas/SafeArea/Hud/Coins';
const kWindows = 'Canvas/SafeArea/Windows/';
const kBoard = 'SortingMiniGame/Level01/';
const kLoadingGame = 'LoadingForkliftMiniGame/';

let server, browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(pageFolder, 'palvex.wasm')), `no web build in ${pageFolder}: ./run --web builds it`);
  fs.mkdirSync(shots, {recursive: true});
  server = await serve(pageFolder);
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// The tutorial hints of level 1 that are shown, by number.
async function shownHints(game) {
  const shown = [];
  for (let id = 1; id <= 4; ++id) if (await game.shown(`${kBoard}Hint${id}`)) shown.push(id);
  return shown;
}

// The pallet a hint's hand points at: the one drawn nearest below it.
async function palletUnder(game, hint) {
  const hand = (await game.inspect(`${kBoard}Hint${hint}/Hand`)).screen;
  let best = 0, distance = Infinity;
  for (let id = 1; id <= 3; ++id) {
    const pallet = (await game.inspect(`${kBoard}Pallet${id}`)).screen;
    if (Math.abs(pallet[0] - hand[0]) < distance) [best, distance] = [id, Math.abs(pallet[0] - hand[0])];
  }
  return best;
}

// Just above a pallet's middle, where a player aims at its stack.
const tapPallet = (game, id) => game.tap(`${kBoard}Pallet${id}`, 0.02);

// The loading screen takes the taps while it is up (it lies over the level starting under it);
// the main screen goes by itself once the level is there.
async function untilPlayable(game) {
  await waitFor('the loading screen to go', async () => !(await game.inspect('Canvas/LoadingBar')).found, 30);
  await waitFor('the main screen to go', async () => !(await game.shown(`${kWindows}MainScreen`)), 10);
}

// Console errors but the simulated ad network's own failures, which it makes on purpose now and then
// (AdMediationSettings: fill and failure rates).
const unexpectedErrors = game => game.errors.filter(line => !/Ad failed to (show|load)/.test(line));

const coins = async game => Number((await game.inspect(kCoins)).text);

test('a new player plays level 1 by touch through the tutorial, claims the reward and finds level 2 with the coins after a reload', async () => {
  const game = await GamePage.open(browser, server.url);
  await game.waitShown('Canvas/LoadingBar', 60);
  assert.ok(await game.screenshotColours(path.join(shots, 'loading.png')) > 4, 'the loading screen is blank');

  await game.waitShown(kLevel, 60);
  assert.equal((await game.inspect(kLevel)).text, 'LEVEL 1');
  await untilPlayable(game);
  assert.ok(await game.screenshotColours(path.join(shots, 'level1.png')) > 8, 'the game is not drawn');

  // Each tap goes to the pallet the shown hint points at, until the tutorial is over.
  assert.deepEqual(await shownHints(game), [1]);
  for (let step = 0; step < 4; ++step) {
    const [hint] = await shownHints(game);
    assert.ok(hint, `no hint shown at step ${step + 1}`);
    await tapPallet(game, await palletUnder(game, hint));
    await waitFor(`hint ${hint} to go`, async () => !(await shownHints(game)).includes(hint), 5);
    await new Promise(resolve => setTimeout(resolve, 800));  // the box's trip
  }
  assert.deepEqual(await shownHints(game), []);
  // The last move, alone: the last green box from the middle pallet onto the right one.
  await tapPallet(game, 2);
  await new Promise(resolve => setTimeout(resolve, 100));
  await tapPallet(game, 3);

  await game.waitShown(`${kWindows}WinWindow/Panel/ClaimButton`, 20);
  await game.screenshotColours(path.join(shots, 'win.png'));
  const before = await coins(game);
  // The claim plays a rewarded ad: watched to the end, it is closed with its button. The simulated
  // network fails a load now and then; the player taps again once it has loaded the next.
  await waitFor('a rewarded ad to start', async () => {
    await game.tap(`${kWindows}WinWindow/Panel/ClaimButton`);
    return waitFor('the ad', () => game.shown('AdOverlay'), 4).catch(() => false);
  }, 40);
  await waitFor('the ad to play to its end', async () =>
    (await game.inspect('AdOverlay/Shade/Card/Countdown')).text === 'Reward earned', 30);
  await game.screenshotColours(path.join(shots, 'ad.png'));
  await game.tap('AdOverlay/Shade/Close');
  const earned = await waitFor('the reward to reach the wallet', async () => {
    const now = await coins(game);
    return now > before && !(await game.shown(`${kWindows}WinWindow`)) ? now : 0;
  }, 30);
  await waitFor('level 2', async () => (await game.inspect(kLevel)).text === 'LEVEL 2', 20);

  // At once: what the page saves as it goes survives the reload.
  await game.reload();
  await game.waitShown(kLevel, 60);
  assert.equal((await game.inspect(kLevel)).text, 'LEVEL 2');
  assert.equal(await coins(game), earned);
  assert.deepEqual(unexpectedErrors(game), []);
  await game.page.close();
});

test('a touch drag on the loading forklift\'s lever drives the forklift; the safe area follows the page\'s insets', async () => {
  const game = await GamePage.open(browser, server.url);
  await game.waitShown(`${kLoadingGame}Camera/Panel/SteeringWheel`, 60);
  await untilPlayable(game);
  assert.ok(await game.shown(`${kLoadingGame}Camera/Tutorial1`), 'the first hint points at the lever');
  const start = (await game.inspect(`${kLoadingGame}Forklift`)).position[0];

  await game.drag(`${kLoadingGame}Camera/Panel/SteeringWheel/Stick/Knob`, -90, 0);
  await game.screenshotColours(path.join(shots, 'lever.png'));
  assert.ok(!(await game.shown(`${kLoadingGame}Camera/Tutorial1`)), 'the lever\'s first touch ends the first hint');
  const moved = (await game.inspect(`${kLoadingGame}Forklift`)).position[0];
  assert.ok(moved < start - 0.1, `the forklift stayed at x ${start} (now ${moved})`);

  // A notched phone's safe-area insets (here set by hand: headless chromium has none) move the HUD
  // below the notch.
  const hudBefore = (await game.pointOf(kLevel)).y;
  await game.page.evaluate(() => {
    document.getElementById('insets').style.padding = '47px 0 34px 0';
    window.dispatchEvent(new Event('resize'));
  });
  await waitFor('the HUD to clear the notch', async () => (await game.pointOf(kLevel)).y > hudBefore + 40, 5);
  assert.deepEqual(unexpectedErrors(game), []);
  await game.page.close();
});

// A remote-configuration server on another loopback port: another origin, as a real one would be,
// so it allows the page's cross-origin fetch. Resolves with {url, requests, close()}.
function serveConfig(values) {
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    response.writeHead(200, {'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*'});
    response.end(JSON.stringify(values));
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/config`, requests,
    close: () => new Promise(done => server.close(done)),
  })));
}

test('the remote configuration is fetched from its address with the page\'s fetch, kept, and applied at the next start', async () => {
  const config = await serveConfig({minimal_app_version: '99.0'});
  const context = await browser.createBrowserContext();
  try {
    const game = await GamePage.open(context, `${server.url}?remote-config=${encodeURIComponent(config.url)}`);
    const kept = () => game.page.evaluate(() => {
      try {
        return Module.FS.readFile('/data/RemoteConfig/activated.json', {encoding: 'utf8'});
      } catch (e) {
        return '';
      }
    });
    await waitFor('the fetched values to be activated', async () => (await kept()).includes('99.0'), 60);
    assert.deepEqual(config.requests, ['/config']);
    // The version the server asks for is above the running one: the next start prompts the update.
    await game.reload();
    await game.waitShown(`${kWindows}AppUpdate`, 60);
    await waitFor('the loading screen to go', async () => !(await game.inspect('Canvas/LoadingBar')).found, 30);
    await game.screenshotColours(path.join(shots, 'update.png'));
    assert.deepEqual(unexpectedErrors(game), []);
  } finally {
    await context.close();
    await config.close();
  }
});
