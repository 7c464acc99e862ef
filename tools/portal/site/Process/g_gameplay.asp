<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 게임</title>
<link rel="stylesheet" href="/common/portal.css">
<script src="/common/catalogue.js"></script>
<script>
// The game page (page kind 3) of the game "path" (or "num" for a remote start). The player
// gives it the keyboard; the arrow keys move the ball onto the star. The end button sets the
// flag the player polls every second (GetEndGameFlag), which ends the game.
var game = ztItem(ztQuery("path") || ztQuery("num"));
var endGameFlag = 0;
var ball = { x: 1, y: 1 };
var star = { x: 6, y: 4 };
var score = 0;
var SIZE = 8;

function GetWebPage0() { return 3; }
function GetGameName() { return game ? game.title : "진타로 게임"; }
function GetEndGameFlag() { return endGameFlag; }
function GetTipText() { return "방향키로 공을 별로 옮기세요."; }
function ResetLogoPage() { return 0; }

function endGame() {
    endGameFlag = 1;
    document.getElementById("state").textContent = "게임을 마칩니다...";
    return false;
}

function draw() {
    var board = document.getElementById("board");
    var text = "";
    for (var y = 0; y < SIZE; y++) {
        for (var x = 0; x < SIZE; x++) {
            text += x === ball.x && y === ball.y ? "●" : x === star.x && y === star.y ? "★" : "·";
        }
        text += "\n";
    }
    board.textContent = text;
    document.getElementById("state").textContent = "점수 " + score;
}

function onKey(event) {
    var moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    var move = moves[event.key];
    if (!move) {
        return;
    }
    event.preventDefault();
    ball.x = Math.min(SIZE - 1, Math.max(0, ball.x + move[0]));
    ball.y = Math.min(SIZE - 1, Math.max(0, ball.y + move[1]));
    if (ball.x === star.x && ball.y === star.y) {
        score += 1;
        star = { x: (star.x * 5 + 3) % SIZE, y: (star.y * 3 + 1) % SIZE };
    }
    draw();
}

function start() {
    document.getElementById("name").textContent = GetGameName();
    document.addEventListener("keydown", onKey);
    draw();
}
</script>
<style>
.game { padding: 16px; color: #e8e8e8; }
.game pre { font-size: 22px; line-height: 26px; letter-spacing: 6px; margin: 12px 0; }
</style>
</head>
<body onload="start()">
<div class="game">
  <h2 id="name"></h2>
  <pre id="board"></pre>
  <p id="state"></p>
  <button type="button" id="end" onclick="return endGame()">게임 종료</button>
</div>
</body>
</html>
