// The harness's own promise to the browser tests: a script error on a page a
// test opened fails that test, unless the test allowed it.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import * as h from './harness.mjs';

const browser = await h.browser(after);

// A page of a context that `scope` closes, whose script throws `planted`.
function throwingPage(options) {
  return h.scope(async (owner) => {
    const page = await h.openPage(await h.browserContext(owner, browser), { clock: null, ...options });
    await page.setContent('<script>throw new Error("planted")</script>');
    await page.waitForFunction(() => true);
    assert.deepEqual(page.errors.map((e) => e.replace(/^Error: /, '')), ['planted']);
  });
}

test('a script error fails the test that opened the page, unless allowed', async () => {
  await assert.rejects(throwingPage({}), (e) => /script errors/.test(e.message) && /planted/.test(e.message));
  await throwingPage({ allowedErrors: /planted/ });
  await assert.rejects(throwingPage({ allowedErrors: /another/ }), /planted/);
});
