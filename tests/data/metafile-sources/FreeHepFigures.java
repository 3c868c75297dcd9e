// Draws the figures of the metafile corpus with Java2D twice: into FreeHEP's EMF writer, and
// into an image, which is the writer's own picture of each (scripts/metafile-corpus).
//
//   java FreeHepFigures OUTDIR

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.geom.AffineTransform;
import java.awt.geom.Ellipse2D;
import java.awt.geom.GeneralPath;
import java.awt.geom.Line2D;
import java.awt.geom.Rectangle2D;
import java.awt.image.BufferedImage;
import java.io.File;
import java.util.Properties;
import javax.imageio.ImageIO;
import org.freehep.graphicsio.emf.EMFGraphics2D;

public class FreeHepFigures {
    interface Figure {
        void draw(Graphics2D g);
    }

    static final float[] DOTS = {0f, 14f};

    // Dotted lines as Java2D draws them: dashes of no length with round or square ends.
    static void dots(Graphics2D g) {
        g.setColor(new Color(0x203080));
        g.setStroke(new BasicStroke(6f, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND, 10f, DOTS, 0f));
        g.draw(new Line2D.Double(30, 40, 470, 40));
        g.draw(new Ellipse2D.Double(40, 80, 160, 160));
        g.setColor(new Color(0xa02020));
        g.setStroke(new BasicStroke(4f, BasicStroke.CAP_SQUARE, BasicStroke.JOIN_MITER, 10f, new float[] {0f, 12f}, 0f));
        g.draw(new Rectangle2D.Double(240, 80, 220, 160));
        g.setColor(new Color(0x207030));
        g.setStroke(new BasicStroke(3f, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND, 10f, new float[] {16f, 8f, 0f, 8f}, 0f));
        g.draw(new Line2D.Double(30, 280, 470, 280));
        g.setStroke(new BasicStroke(2f, BasicStroke.CAP_BUTT, BasicStroke.JOIN_MITER, 10f, new float[] {10f, 5f}, 0f));
        g.setColor(Color.BLACK);
        g.draw(new Line2D.Double(30, 310, 470, 310));
        g.setFont(new Font("SansSerif", Font.PLAIN, 18));
        g.drawString("dots, squares, dash-dot, dashes", 30, 350);
    }

    // Outlines under transforms that stretch one way more than the other.
    static void transforms(Graphics2D g) {
        g.setColor(new Color(0x1060a0));
        AffineTransform saved = g.getTransform();
        g.translate(40, 40);
        g.scale(3, 1);
        g.setStroke(new BasicStroke(4f));
        g.draw(new Ellipse2D.Double(0, 0, 40, 120));
        g.setTransform(saved);
        g.translate(220, 40);
        g.scale(1, 0.4);
        g.setColor(new Color(0xc04010));
        g.setStroke(new BasicStroke(10f, BasicStroke.CAP_BUTT, BasicStroke.JOIN_MITER));
        g.draw(new Rectangle2D.Double(0, 0, 220, 300));
        g.setTransform(saved);
        g.translate(120, 300);
        g.rotate(Math.toRadians(-20));
        g.shear(0.6, 0);
        g.setColor(new Color(0x208040));
        g.setStroke(new BasicStroke(6f));
        g.draw(new Rectangle2D.Double(-60, -40, 120, 80));
        g.setTransform(saved);
        g.setColor(Color.BLACK);
        g.setFont(new Font("Serif", Font.BOLD, 20));
        g.drawString("Pens that follow the shape", 230, 330);
    }

    // A small line chart with a grid, filled bars and labels.
    static void chart(Graphics2D g) {
        g.setColor(Color.BLACK);
        g.setStroke(new BasicStroke(1.5f));
        g.draw(new Line2D.Double(60, 30, 60, 320));
        g.draw(new Line2D.Double(60, 320, 480, 320));
        g.setStroke(new BasicStroke(1f, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND, 10f, new float[] {0f, 5f}, 0f));
        g.setColor(Color.GRAY);
        for (int y = 80; y < 320; y += 60) {
            g.draw(new Line2D.Double(60, y, 480, y));
        }
        int[] values = {120, 200, 160, 240, 90, 210};
        Color[] colours = {new Color(0x4060c0), new Color(0xc04040), new Color(0x40a060)};
        for (int i = 0; i < values.length; i++) {
            g.setColor(colours[i % 3]);
            g.fill(new Rectangle2D.Double(80 + i * 66, 320 - values[i], 40, values[i]));
        }
        GeneralPath line = new GeneralPath();
        for (int i = 0; i < values.length; i++) {
            double x = 100 + i * 66, y = 320 - values[i] - 20;
            if (i == 0) line.moveTo(x, y); else line.lineTo(x, y);
        }
        g.setColor(new Color(0x202020));
        g.setStroke(new BasicStroke(3f, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        g.draw(line);
        g.setFont(new Font("SansSerif", Font.PLAIN, 14));
        for (int i = 0; i < values.length; i++) {
            g.drawString("Q" + (i + 1), 90 + i * 66, 340);
        }
        g.setFont(new Font("SansSerif", Font.BOLD, 16));
        g.drawString("Notes a quarter", 200, 24);
    }

    static void write(File dir, String name, int width, int height, Figure figure) throws Exception {
        Properties properties = new Properties();
        properties.setProperty(EMFGraphics2D.TEXT_AS_SHAPES, "false");
        EMFGraphics2D emf = new EMFGraphics2D(new File(dir, name + ".emf"), new Dimension(width, height));
        emf.setProperties(properties);
        emf.startExport();
        figure.draw(emf);
        emf.endExport();

        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, width, height);
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
        figure.draw(g);
        g.dispose();
        ImageIO.write(image, "png", new File(dir, name + ".png"));
    }

    public static void main(String[] args) throws Exception {
        File dir = new File(args[0]);
        write(dir, "freehep-dots", 500, 370, FreeHepFigures::dots);
        write(dir, "freehep-transforms", 500, 350, FreeHepFigures::transforms);
        write(dir, "freehep-chart", 500, 360, FreeHepFigures::chart);
    }
}
