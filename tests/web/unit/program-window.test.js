// The window's fit to a narrow screen (web/site/program-window.js), with no
// browser: a window that fits keeps its width, a wider one gets the room.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fittedWidth } from '../../../web/site/program-window.js';

const rows = [
  { name: 'fits', width: 500, room: 1500, fitted: 500 },
  { name: 'fits exactly', width: 500, room: 500, fitted: 500 },
  { name: 'wider than the room', width: 800, room: 311, fitted: 311 },
  { name: 'a room of part pixels', width: 800, room: 311.6, fitted: 311 },
  { name: 'no room at all', width: 800, room: -20, fitted: 1 },
];

for (const { name, width, room, fitted } of rows)
  test(`a window of ${width} in a room of ${room} (${name}) is ${fitted} wide`, () => {
    assert.equal(fittedWidth(width, room), fitted);
  });
