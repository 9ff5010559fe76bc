// The game's page in headless chromium, as a player's phone sees it: a 390 x 844 CSS px portrait
// viewport at device pixel ratio 3 with touch. Objects are found through the page's queries
// (src/app/page_queries_web.cpp) and touched where they are drawn.
'use strict';
const fs = require('node:fs');
const puppeteer = require('puppeteer-core');

const chromium = process.env.PALVEX_CHROMIUM || '/usr/bin/chromium';
// WebGL 2 without a GPU: SwiftShader, which chromium only takes when asked.
const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
  '--disable-dev-shm-usage', '--no-first-run'];
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

function launch() {
  return puppeteer.launch({executablePath: chromium, headless: true, args: chromiumArgs});
}

// Polls `probe` (an async function) until it returns something truthy, or fails naming `what`.
async function waitFor(what, probe, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise(resolve => setTimeout(resolve, 100));
  }
}

class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];  // console errors and uncaught exceptions, in order
    page.on('console', message => { if (message.type() === 'error') this.errors.push(message.text()); });
    page.on('pageerror', error => this.errors.push(String(error)));
  }

  static async open(browser, url) {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const game = new GamePage(page);
    await page.goto(url);
    return game;
  }

  async reload() { await this.page.reload(); }

  // What the page's queries say of the object at `path`, or {found: false} while the game is not up.
  async inspect(path) {
    return JSON.parse(await this.page.evaluate(path => {
      if (!window.Module || !Module.calledRun) return '{"found":false}';
      return Module.ccall('palvex_inspect', 'string', ['string'], [path]);
    }, path));
  }

  async shown(path) { return (await this.inspect(path)).shown === true; }

  async waitShown(path, seconds) {
    return waitFor(`'${path}' to be shown`, async () => ((await this.inspect(path)).shown ? true : false), seconds);
  }

  // The object's point on the page in CSS px, `lift` of the canvas height above where it is drawn.
  async pointOf(path, lift = 0) {
    const found = await this.inspect(path);
    if (!found.shown || !found.screen) throw new Error(`'${path}' is not on the screen: ${JSON.stringify(found)}`);
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    });
    return {x: box.x + found.screen[0] * box.width, y: box.y + (found.screen[1] - lift) * box.height};
  }

  async tap(path, lift = 0) {
    const point = await this.pointOf(path, lift);
    await this.page.touchscreen.tap(point.x, point.y);
  }

  // A finger put down at `path`, moved by (dx, dy) CSS px in `steps` steps a frame apart, lifted.
  async drag(path, dx, dy, steps = 30) {
    const from = await this.pointOf(path);
    const touch = await this.page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= steps; ++i) {
      await touch.move(from.x + dx * i / steps, from.y + dy * i / steps);
      await this.page.evaluate(() => new Promise(requestAnimationFrame));
    }
    await touch.end();
  }

  // How many distinct colours a coarse grid over the screenshot holds: a blank or half-drawn page
  // has one or two.
  async screenshotColours(file) {
    const shot = await this.page.screenshot();
    fs.writeFileSync(file, shot);
    const png = Buffer.from(shot).toString('base64');
    return this.page.evaluate(async png => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const colours = new Set();
      for (let y = 0; y < image.height; y += 24) {
        for (let x = 0; x < image.width; x += 24) colours.add(context.getImageData(x, y, 1, 1).data.join(','));
      }
      return colours.size;
    }, png);
  }
}

module.exports = {launch, waitFor, GamePage};
