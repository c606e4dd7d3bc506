// Pictures as the tests compare them: 8-bit RGB, row 0 at the top.
import { readFileSync, writeFileSync } from 'node:fs';
import { PNG } from 'pngjs';

export class Image {
  constructor(width, height, rgb) {
    this.width = width;
    this.height = height;
    this.rgb = rgb; // Uint8Array of width * height * 3
  }

  static fromRgba(width, height, rgba) {
    const rgb = new Uint8Array(width * height * 3);
    for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      rgb[i] = rgba[j];
      rgb[i + 1] = rgba[j + 1];
      rgb[i + 2] = rgba[j + 2];
    }
    return new Image(width, height, rgb);
  }

  static readPng(path) {
    const png = PNG.sync.read(readFileSync(path));
    return Image.fromRgba(png.width, png.height, png.data);
  }

  // [r, g, b] at pixel (x, y).
  at(x, y) {
    const i = (y * this.width + x) * 3;
    return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
  }

  inside(x, y) {
    return x >= 0 && y >= 0 && x < this.width && y < this.height;
  }

  // A part of the picture as a picture of its own.
  crop(left, top, width, height) {
    const rgb = new Uint8Array(width * height * 3);
    for (let y = 0; y < height; ++y) {
      const from = ((top + y) * this.width + left) * 3;
      rgb.set(this.rgb.subarray(from, from + width * 3), y * width * 3);
    }
    return new Image(width, height, rgb);
  }

  writePng(path) {
    const png = new PNG({ width: this.width, height: this.height });
    for (let i = 0, j = 0; i < this.rgb.length; i += 3, j += 4) {
      png.data[j] = this.rgb[i];
      png.data[j + 1] = this.rgb[i + 1];
      png.data[j + 2] = this.rgb[i + 2];
      png.data[j + 3] = 255;
    }
    writeFileSync(path, PNG.sync.write(png));
  }
}

// Whether two colours agree within `tolerance` in every component: the
// rasterizers round floating-point colours to 8 bits each in its own way.
export function near(a, b, tolerance = 2) {
  return (
    Math.abs(a[0] - b[0]) <= tolerance &&
    Math.abs(a[1] - b[1]) <= tolerance &&
    Math.abs(a[2] - b[2]) <= tolerance
  );
}

// The 8-bit colour that components in 0..1 should land on.
export function rgbOf(r, g, b) {
  return [r, g, b].map((v) => Math.round(Math.fround(v) * 255));
}

export const white = [255, 255, 255];
export const black = [0, 0, 0];

export function showRgb(c) {
  return `(${c.join(', ')})`;
}
