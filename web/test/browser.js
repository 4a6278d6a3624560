// Debian's chromium, headless, started by playwright-core (which downloads no browser of its
// own), with nothing that reaches the network: the page and its tests need none.
'use strict';
const {chromium} = require('playwright-core');

const flags = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
// Chromium will not start its sandbox as root; the pages are our own.
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');

function launch() {
  return chromium.launch({executablePath: '/usr/bin/chromium', headless: true, args: flags});
}

module.exports = {launch};
